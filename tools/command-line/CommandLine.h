#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

// What every program of the project does with its command line: --help or
// -h prints the usage on standard output and ends with 0; an unknown option,
// an option without its value or a missing argument is named on standard
// error, followed by the usage, and ends with 1. All of it happens before the
// program makes an application object, so it needs no display and no
// database.
namespace r08::cli {

// A command line the program cannot take as given.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message);

    QString message() const { return message_; }

private:
    QString message_;
};

// Raised by ArgumentReader::next() on --help or -h.
struct HelpRequested {};

// The program's arguments as given, without its own name. Throws a
// UsageError naming an argument that is not UTF-8 text (a file name typed
// in another encoding): Qt cannot hold its bytes, and a file named by it
// would be written or read under another name.
QStringList arguments(int argc, char** argv);

// Reads a program's arguments from first to last. --help and -h where an
// option or an operand may stand ask for the usage; an option's value is
// taken as it is, whatever it looks like.
class ArgumentReader {
public:
    explicit ArgumentReader(QStringList arguments);

    bool atEnd() const;
    // The next argument; HelpRequested when it is --help or -h.
    QString next();
    // The argument after `option`, which needs one; a UsageError naming the
    // option when there is none.
    QString valueOf(const QString& option);
    // The same, read as a number; a UsageError naming the option and the
    // text when it is none.
    double numberOf(const QString& option);

private:
    QStringList arguments_;
    qsizetype position_ = 0;
};

// True for "-x" and "--xyz", which name options; "-" alone is an operand
// (standard input or output).
bool isOption(const QString& argument);

// The UsageError for an argument the program does not take.
[[noreturn]] void rejectArgument(const QString& argument);

// A program's name and its usage text.
class Usage {
public:
    Usage(QString program, QString text);

    // Runs `parse`, which reads the command line. Returns the status the
    // program must end with at once: 0 after printing the usage for --help
    // or -h, 1 after a UsageError; nothing when the program goes on.
    std::optional<int> parse(const std::function<void()>& parse) const;

    // "PROGRAM: MESSAGE" and the usage on standard error; returns 1.
    int reject(const QString& message) const;

    const QString& text() const { return text_; }

private:
    QString program_;
    QString text_;
};

} // namespace r08::cli
