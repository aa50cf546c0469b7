/*
 * Encodes and decodes the archive's little-endian numbers and u32-length-prefixed byte blocks.
 * ByteWriter appends to one growing array. ByteReader walks a borrowed buffer, so the bytes must
 * outlive it and any span reader cut from it. Every read passes through take, which refuses to go
 * past the end.
 */
#include "ArchiveBytes.h"

#include "Error.h"

#include <QStringDecoder>
#include <QtEndian>

#include <bit>
#include <cstring>

namespace r08 {

void ByteWriter::u16(quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    raw(bytes, 2);
}

void ByteWriter::u32(quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    raw(bytes, 4);
}

void ByteWriter::u64(quint64 value)
{
    char bytes[8];
    qToLittleEndian(value, bytes);
    raw(bytes, 8);
}

// A double travels as its IEEE bit pattern in a u64.
void ByteWriter::f64(double value) { u64(std::bit_cast<quint64>(value)); }

void ByteWriter::text(const QString& text) { block(text.toUtf8()); }

void ByteWriter::block(const QByteArray& data)
{
    // The length prefix is a u32, so larger data is refused before anything is written.
    if (quint64(data.size()) > 0xffffffffu)
        throw Error(QStringLiteral("Um texto ou uma imagem do relatório passa de 4 GiB e não cabe no arquivo."));
    u32(quint32(data.size()));
    bytes_.append(data);
}

void ByteWriter::patchU32(qsizetype position, quint32 value)
{
    // Expects four bytes already written at position; the array is not grown.
    qToLittleEndian(value, bytes_.data() + position);
}

void ByteWriter::patchU64(qsizetype position, quint64 value)
{
    qToLittleEndian(value, bytes_.data() + position);
}

ByteReader::ByteReader(const char* data, qsizetype size, QString part)
    : data_(data)
    , size_(size)
    , part_(std::move(part))
{
}

void ByteReader::fail(const QString& problem) const
{
    throw Error(QStringLiteral("%1: %2").arg(part_, problem));
}

const char* ByteReader::take(qsizetype size)
{
    // Example: with 3 bytes left, take(8) fails reporting 5 missing bytes, and position_ does not
    // move.
    if (size < 0 || size > remaining())
        fail(QStringLiteral("termina antes do que anuncia (faltam %1 bytes)").arg(size - remaining()));
    const char* at = data_ + position_;
    position_ += size;
    return at;
}

quint8 ByteReader::u8() { return quint8(*take(1)); }

quint16 ByteReader::u16() { return qFromLittleEndian<quint16>(take(2)); }

quint32 ByteReader::u32() { return qFromLittleEndian<quint32>(take(4)); }

quint64 ByteReader::u64() { return qFromLittleEndian<quint64>(take(8)); }

double ByteReader::f64() { return std::bit_cast<double>(u64()); }

QByteArray ByteReader::raw(qsizetype size)
{
    const char* at = take(size);
    return QByteArray(at, size);
}

QByteArray ByteReader::block(const QString& what)
{
    const quint32 size = u32();
    // Checking here lets the message name the block, before raw's more general check.
    if (size > quint64(remaining()))
        fail(QStringLiteral("%1 anuncia %2 bytes, mas restam %3").arg(what).arg(size).arg(remaining()));
    return raw(qsizetype(size));
}

QString ByteReader::text(const QString& what)
{
    const QByteArray bytes = block(what);
    // The whole block is decoded statelessly, and any invalid sequence sets hasError.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(bytes);
    if (decoder.hasError())
        fail(QStringLiteral("%1 não é UTF-8 válido").arg(what));
    return text;
}

ByteReader ByteReader::span(qsizetype size, const QString& part)
{
    // The parent advances past the span, and the new reader sees only those bytes.
    const char* at = take(size);
    return ByteReader(at, size, part);
}

quint32 ByteReader::count(qsizetype minBytes, const QString& what)
{
    const quint32 n = u32();
    // The product is taken in 64 bits. Example: with 10 bytes left and minBytes 4, n = 3 is
    // refused, as 12 > 10.
    if (quint64(n) * quint64(minBytes) > quint64(remaining()))
        fail(QStringLiteral("anuncia %1 %2, que não cabem nos %3 bytes que restam").arg(n).arg(what).arg(remaining()));
    return n;
}

} // namespace r08
