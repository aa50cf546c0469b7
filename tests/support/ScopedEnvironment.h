#pragma once

#include <QByteArray>

namespace r08::test {

// Sets (or unsets) an environment variable for the life of the object and
// restores what it was.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const char* name)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
    }
    ScopedEnvironment(const char* name, const QByteArray& value) : ScopedEnvironment(name) { qputenv(name, value); }
    ~ScopedEnvironment() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    QByteArray old_;
    bool had_;
};

} // namespace r08::test
