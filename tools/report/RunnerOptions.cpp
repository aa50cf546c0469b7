#include "RunnerOptions.h"

#include "Error.h"

namespace r08::runner {

namespace {

// "A,B" -> the lines "A" and "B", each exactly as given; an empty option
// gives no line.
QStringList listItems(const QString& value)
{
    if (value.isEmpty())
        return {};
    return value.split(u',');
}

double numberOption(const QString& option, const QString& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        throw Error(QStringLiteral("%1 precisa de um número: %2").arg(option, value));
    return number;
}

QString pickKind(const QString& value)
{
    static const QStringList kinds{QStringLiteral("destinos"), QStringLiteral("camaras"), QStringLiteral("lotes")};
    if (!kinds.contains(value))
        throw Error(QStringLiteral("--pick precisa de destinos, camaras ou lotes: %1").arg(value));
    return value;
}

void require(bool present, const QString& option)
{
    if (!present)
        throw Error(QStringLiteral("informe %1").arg(option));
}

} // namespace

QString usage()
{
    return QStringLiteral(
        "uso: r08-report --settings ARQUIVO [--company N] --line ID --date DD/MM/AAAA\n"
        "                [--destinos A,B] [--lotes 1,2] [--camaras 3,7]\n"
        "                [--sem-conforme-para] [--assinaturas]\n"
        "                --pdf SAIDA.pdf [--json SAIDA.json] [--data PASTA]\n"
        "       r08-report --settings ARQUIVO [--company N] --line ID --date DD/MM/AAAA\n"
        "                [--destinos A,B] [--lotes 1,2] [--camaras 3,7]\n"
        "                --pick destinos|camaras|lotes [--search TEXTO] [--confirm]\n");
}

RunnerOptions parseOptions(const QStringList& arguments)
{
    RunnerOptions options;
    bool hasLine = false;
    bool hasDate = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments.at(i);
        if (option == u"--sem-conforme-para") {
            options.conformePara = false;
            continue;
        }
        if (option == u"--assinaturas") {
            options.assinaturas = true;
            continue;
        }
        if (option == u"--confirm") {
            options.confirm = true;
            continue;
        }
        if (i + 1 >= arguments.size())
            throw Error(QStringLiteral("a opção %1 precisa de um valor").arg(option));
        const QString value = arguments.at(++i);
        if (option == u"--settings")
            options.settingsFile = value;
        else if (option == u"--company")
            options.company = numberOption(option, value);
        else if (option == u"--line")
            options.line = numberOption(option, value), hasLine = true;
        else if (option == u"--date")
            options.date = value, hasDate = true;
        else if (option == u"--destinos")
            options.destinos = listItems(value);
        else if (option == u"--lotes")
            options.lotes = listItems(value);
        else if (option == u"--camaras")
            options.camaras = listItems(value);
        else if (option == u"--pdf")
            options.pdfFile = value;
        else if (option == u"--json")
            options.jsonFile = value;
        else if (option == u"--data")
            options.dataFolder = value;
        else if (option == u"--pick")
            options.pick = pickKind(value);
        else if (option == u"--search")
            options.search = value;
        else
            throw Error(QStringLiteral("opção desconhecida: %1").arg(option));
    }
    require(!options.settingsFile.isEmpty(), QStringLiteral("--settings ARQUIVO"));
    require(hasLine, QStringLiteral("--line ID"));
    require(hasDate, QStringLiteral("--date DD/MM/AAAA"));
    if (options.pick.isEmpty()) {
        require(!options.pdfFile.isEmpty(), QStringLiteral("--pdf SAIDA.pdf"));
        require(!options.search && !options.confirm, QStringLiteral("--pick junto com --search e --confirm"));
    }
    return options;
}

} // namespace r08::runner
