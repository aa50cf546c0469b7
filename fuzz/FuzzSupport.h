#pragma once

// What every fuzz target shares: the input read as text, and a check that
// stops the run as a crash, so that libFuzzer keeps the input that broke a
// rule and not only those that crash.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace r08::fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline QString textOf(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input as `count` texts separated by NUL bytes; missing ones are empty
// and the last one takes the rest.
inline QStringList partsOf(const uint8_t* data, size_t size, int count)
{
    QStringList parts;
    QByteArray rest = bytesOf(data, size);
    for (int i = 0; i + 1 < count; ++i) {
        const qsizetype nul = rest.indexOf('\0');
        parts.append(QString::fromUtf8(nul < 0 ? rest : rest.left(nul)));
        rest = nul < 0 ? QByteArray() : rest.mid(nul + 1);
    }
    parts.append(QString::fromUtf8(rest));
    return parts;
}

[[noreturn]] inline void fail(const char* rule, const QString& detail = {})
{
    std::fprintf(stderr, "fuzz rule broken: %s\n%s\n", rule, qPrintable(detail));
    std::abort();
}

inline void require(bool holds, const char* rule, const QString& detail = {})
{
    if (!holds)
        fail(rule, detail);
}

} // namespace r08::fuzz
