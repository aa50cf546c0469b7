/*
 * Turns argv into a checked QStringList and reads it option by option, signalling the two ways a
 * command line can end the program at once as exceptions: HelpRequested for --help or -h,
 * UsageError for anything the program cannot take. Usage::parse runs the caller's parsing code and
 * maps these exceptions to an exit status. Because callers read argv inside that code, an argument
 * that is not text also becomes a usage error.
 */
#include "CommandLine.h"

#include <QTextStream>

namespace r08::cli {

UsageError::UsageError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

QStringList arguments(int argc, char** argv)
{
    // Decoded as QCoreApplication::arguments() decodes them.
    QStringList list;
    // Starts at 1 to skip the program's own name, so the %1 in the message is the argument's argv
    // index.
    for (int i = 1; i < argc; ++i) {
        list << QString::fromLocal8Bit(argv[i]);
        // Bytes that do not come back unchanged after the round trip through the local encoding
        // cannot be held by QString.
        if (list.back().toLocal8Bit() != QByteArrayView(argv[i]))
            throw UsageError(QStringLiteral("o argumento %1 (\"%2\") não é texto UTF-8: um arquivo com esse nome "
                                            "seria procurado ou gravado com outro nome")
                                 .arg(i)
                                 .arg(list.back()));
    }
    return list;
}

ArgumentReader::ArgumentReader(QStringList arguments) : arguments_(std::move(arguments)) {}

bool ArgumentReader::atEnd() const
{
    return position_ >= arguments_.size();
}

QString ArgumentReader::next()
{
    const QString argument = arguments_.at(position_++);
    // Only next() looks for help: in "--json --help", valueOf() takes "--help" as the file name.
    if (argument == u"--help" || argument == u"-h")
        throw HelpRequested{};
    return argument;
}

QString ArgumentReader::valueOf(const QString& option)
{
    if (atEnd())
        throw UsageError(QStringLiteral("a opção %1 precisa de um valor").arg(option));
    return arguments_.at(position_++);
}

double ArgumentReader::numberOf(const QString& option)
{
    const QString value = valueOf(option);
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("%1 precisa de um número: %2").arg(option, value));
    return number;
}

bool isOption(const QString& argument)
{
    // "-5" counts as an option here, so a negative operand is rejected.
    return argument.size() > 1 && argument.startsWith(u'-');
}

void rejectArgument(const QString& argument)
{
    if (isOption(argument))
        throw UsageError(QStringLiteral("opção desconhecida: %1").arg(argument));
    throw UsageError(QStringLiteral("argumento inesperado: %1").arg(argument));
}

Usage::Usage(QString program, QString text) : program_(std::move(program)), text_(std::move(text)) {}

std::optional<int> Usage::parse(const std::function<void()>& parse) const
{
    try {
        parse();
        return std::nullopt;
    } catch (const HelpRequested&) {
        QTextStream(stdout) << text_;
        return 0;
    } catch (const UsageError& e) {
        // A second, nested error in parse() would not be caught here; each call reports one
        // message.
        return reject(e.message());
    }
}

int Usage::reject(const QString& message) const
{
    QTextStream(stderr) << program_ << ": " << message << '\n' << text_;
    return 1;
}

} // namespace r08::cli
