#include "CompanyLogo.h"

#include "Query.h"
#include "SessionQueries.h"

#include <QtEndian>

namespace r08 {

namespace {

// A logo may be stored behind an 8-byte header: word 1, word 256 and the
// length of what follows, all little-endian.
QByteArray withoutLogoHeader(const QByteArray& bytes)
{
    if (bytes.size() <= 7)
        return bytes;
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const bool header = qFromLittleEndian<quint16>(data) == 1
                        && qFromLittleEndian<quint16>(data + 2) == 256
                        && qFromLittleEndian<quint32>(data + 4) == quint32(bytes.size() - 8);
    return header ? bytes.mid(8) : bytes;
}

} // namespace

QImage GetLogotipoEmpresa(TFDConnection* connection)
{
    // A missing logo never stops a report: every failure gives no image.
    try {
        TFDQuery query(nullptr, connection);
        query.sql().setText(session_sql::getLogotipoEmpresa());
        query.open();
        if (query.isEmpty() || query.fieldByName(QStringLiteral("LOGOTIPO")).isNull())
            return {};
        QImage image;
        if (!image.loadFromData(withoutLogoHeader(query.fieldByName(QStringLiteral("LOGOTIPO")).asBytes()), "BMP"))
            return {};
        return image;
    } catch (...) {
        return {};
    }
}

} // namespace r08
