#pragma once

#include <QPointer>
#include <QString>

namespace r08 {

// The report windows of the module share one database session, and with it
// the staging rows their runs and pick lists write and their queries read.
// While one window's run (its preview included) or pick list is under way,
// no other window may stage anything, or that run would print the other
// window's filters. A SessionWork marks such a piece of work, on behalf of
// its owner (the window), for its lifetime; a second one for another owner
// is refused with a message while the first lives. Work of the same owner
// nests (a print started from its own preview).
class SessionWork {
public:
    // Takes the session for `owner`; throws Error when another owner has
    // it.
    explicit SessionWork(QObject* owner);
    ~SessionWork();

    SessionWork(const SessionWork&) = delete;
    SessionWork& operator=(const SessionWork&) = delete;

    // The message another window gets meanwhile.
    static QString busyMessage();

private:
    bool owns_ = false;
};

} // namespace r08
