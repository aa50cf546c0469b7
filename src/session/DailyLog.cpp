/*
 * Appends one line to a per-day text log in the LogPDV subfolder of the host folder, after
 * checking that the log name cannot lead out of that folder. The file name carries the date the
 * clock gives, so each day gets its own file. Lines end in CR LF and are written in the machine's
 * 8-bit encoding.
 */
#include "DailyLog.h"

#include "Error.h"
#include "FormatSettings.h"

#include <QDir>
#include <QFile>

namespace r08::session {

namespace {

// The log name becomes part of a file name inside LogPDV: it may not lead
// anywhere else.
void requirePlainLogName(const QString& name)
{
    // This runs before any folder or file is created, so a refused name leaves nothing behind. The
    // message shows U+0000 as \0 so that it stays printable.
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(QLatin1String(".."))
        || name.contains(QChar(u'\0')))
        throw Error(QStringLiteral("Nome de log inválido: \"%1\" (não pode conter /, \\, .. nem o caractere nulo)")
                        .arg(QString(name).replace(QChar(u'\0'), QStringLiteral("\\0"))));
}

} // namespace

void appendToDailyLog(const QString& hostFolder, const std::function<QDateTime()>& clock,
                      const QString& msg, const QString& name)
{
    requirePlainLogName(name);
    const QString folder = QDir(hostFolder).filePath(QStringLiteral("LogPDV"));
    const QDateTime today = clock();
    // The date part of the file name comes from the clock reading taken just above.
    const QString fileName = (name.isEmpty() ? QStringLiteral("Notificacoes_") : name)
                             + formatDateTime(QStringLiteral("yymmdd"), today) + QStringLiteral(".txt");
    if (!QDir().mkpath(folder))
        return;  // no folder, no log; the caller carries on

    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw Error(QStringLiteral("Erro de E/S ao abrir o arquivo de log %1: %2")
                        .arg(file.fileName(), file.errorString()));
    QString lines;
    // The tests run in this order, so a message holding both INICIO and FIM gets the single line
    // ending and no blank line.
    if (msg.contains(QLatin1String("INICIO")))
        lines = msg + QStringLiteral("\r\n");
    else if (msg.contains(QLatin1String("FIM")))
        lines = msg + QStringLiteral("\r\n\r\n");
    else
        lines = formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), clock()) + QStringLiteral(" - ")
                + msg + QStringLiteral("\r\n");
    const QByteArray bytes = lines.toLocal8Bit();
    // A short write or a failed flush raises Error. The QFile still closes when it goes out of
    // scope.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw Error(QStringLiteral("Erro de E/S ao gravar o arquivo de log %1: %2")
                        .arg(file.fileName(), file.errorString()));
    file.close();
}

} // namespace r08::session
