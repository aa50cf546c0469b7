#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace r08::test {

// What a program printed and how it ended; status -1 when it crashed or did
// not finish in time.
struct ProgramRun {
    int status = -1;
    QString out;
    QString err;
};

// A program of this build tree (bin/NAME).
QString builtProgram(const QString& name);

// Runs a program with arguments and standard input, and waits for it.
ProgramRun runProgram(const QString& program, const QStringList& arguments,
                      const QByteArray& input = {}, int timeoutMs = 60000);
// The same with an environment of its own.
ProgramRun runProgram(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                      const QByteArray& input = {}, int timeoutMs = 60000);

} // namespace r08::test
