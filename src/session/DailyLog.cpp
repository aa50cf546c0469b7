#include "DailyLog.h"

#include "Error.h"
#include "FormatSettings.h"

#include <QDir>
#include <QFile>

namespace r08::session {

void appendToDailyLog(const QString& hostFolder, const std::function<QDateTime()>& clock,
                      const QString& msg, const QString& name)
{
    const QString folder = QDir(hostFolder).filePath(QStringLiteral("LogPDV"));
    const QDateTime today = clock();
    const QString fileName = (name.isEmpty() ? QStringLiteral("Notificacoes_") : name)
                             + formatDateTime(QStringLiteral("yymmdd"), today) + QStringLiteral(".txt");
    if (!QDir().mkpath(folder))
        return;  // no folder, no log; the caller carries on

    QFile file(QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw Error(QStringLiteral("Erro de E/S ao abrir o arquivo de log %1: %2")
                        .arg(file.fileName(), file.errorString()));
    QString lines;
    if (msg.contains(QLatin1String("INICIO")))
        lines = msg + QStringLiteral("\r\n");
    else if (msg.contains(QLatin1String("FIM")))
        lines = msg + QStringLiteral("\r\n\r\n");
    else
        lines = formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), clock()) + QStringLiteral(" - ")
                + msg + QStringLiteral("\r\n");
    const QByteArray bytes = lines.toLocal8Bit();
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw Error(QStringLiteral("Erro de E/S ao gravar o arquivo de log %1: %2")
                        .arg(file.fileName(), file.errorString()));
    file.close();
}

} // namespace r08::session
