#pragma once

#include <cstddef>
#include <exception>
#include <functional>

namespace r08 {

// Runs a function on a stack of its own, so that it can stop in the middle
// (suspend) and go on later (resume) from the same thread, with every frame
// of its call chain kept as it was.
//
// The report's fill walks nested groups and child reports recursively; a
// fiber lets it hand each finished page to the event loop and carry on at
// the next turn, without the event loop being re-entered from inside the
// fill and without the fill being rewritten as a state machine.
//
// Everything runs on the thread that made the fiber: resume() runs the body
// until it calls suspend() or ends, then returns. An exception that leaves
// the body is handed to the resume() that was running it.
class Fiber {
public:
    static constexpr std::size_t kDefaultStackSize = std::size_t(8) << 20;

    explicit Fiber(std::function<void()> body, std::size_t stackSize = kDefaultStackSize);
    // A fiber must not be destroyed while suspended inside its body: its
    // frames would never be unwound. Run it to its end first.
    ~Fiber();
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // Runs the body until it suspends or ends; rethrows what it threw.
    // Does nothing once it has ended, or while it is running (a resume
    // from inside the body itself).
    void resume();
    // Inside the body: returns to the resume() that runs it.
    void suspend();

    bool started() const { return started_; }
    bool running() const { return running_; }
    bool finished() const { return finished_; }

    // The fiber whose body is running on this thread, or none.
    static Fiber* current();

private:
    struct Context;
    static void entry();
    void runBody();
    void switchIn();
    void switchOut();

    std::function<void()> body_;
    std::size_t stackSize_;
    void* stack_ = nullptr;
    Context* context_;
    std::exception_ptr error_;
    Fiber* outer_ = nullptr;
    bool started_ = false;
    bool running_ = false;
    bool finished_ = false;
};

} // namespace r08
