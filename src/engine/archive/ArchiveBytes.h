#pragma once

#include <QByteArray>
#include <QString>

namespace r08 {

// Little-endian numbers and length-prefixed texts appended to a byte array:
// the archive's encoding (ArchiveFormat.h).
class ByteWriter {
public:
    void raw(const char* data, qsizetype size) { bytes_.append(data, size); }
    void u8(quint8 value) { bytes_.append(char(value)); }
    void u16(quint16 value);
    void u32(quint32 value);
    void i32(qint32 value) { u32(quint32(value)); }
    void u64(quint64 value);
    void f64(double value);
    // A text as its UTF-8 length (u32) and bytes.
    void text(const QString& text);
    // Bytes as their length (u32) and themselves.
    void block(const QByteArray& data);

    // Writes a u32 over the four bytes at position.
    void patchU32(qsizetype position, quint32 value);
    void patchU64(qsizetype position, quint64 value);

    qsizetype size() const { return bytes_.size(); }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

// Reads what ByteWriter writes from a bounded span, refusing to read past
// its end: every failure is an Error that names the part being read (a
// section's tag) and what was wrong.
class ByteReader {
public:
    ByteReader(const char* data, qsizetype size, QString part);

    quint8 u8();
    quint16 u16();
    quint32 u32();
    qint32 i32() { return qint32(u32()); }
    quint64 u64();
    double f64();
    // A length-prefixed text that must be valid UTF-8.
    QString text(const QString& what);
    // Length-prefixed bytes.
    QByteArray block(const QString& what);
    // The next size bytes, as a reader of their own named part.
    ByteReader span(qsizetype size, const QString& part);
    QByteArray raw(qsizetype size);

    // A count of entries that take at least minBytes each: refused when
    // the rest of the span could not hold that many, so that a damaged
    // count never sizes an allocation.
    quint32 count(qsizetype minBytes, const QString& what);

    qsizetype remaining() const { return size_ - position_; }
    bool atEnd() const { return position_ == size_; }
    const QString& part() const { return part_; }

    [[noreturn]] void fail(const QString& problem) const;

private:
    const char* take(qsizetype size);

    const char* data_;
    qsizetype size_;
    qsizetype position_ = 0;
    QString part_;
};

} // namespace r08
