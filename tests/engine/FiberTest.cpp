// A function on a stack of its own, stopped and resumed from the thread
// that made it.
#include "Error.h"
#include "Fiber.h"
#include "PrintQString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace r08::test {
namespace {

TEST(FiberTest, suspendAndResumeAlternateWithTheCaller)
{
    std::vector<std::string> steps;
    Fiber fiber([&] {
        steps.push_back("a");
        Fiber::current()->suspend();
        steps.push_back("b");
        Fiber::current()->suspend();
        steps.push_back("c");
    });
    EXPECT_FALSE(fiber.started());
    for (const char* expected : {"a", "b", "c"}) {
        fiber.resume();
        EXPECT_EQ(steps.back(), expected);
    }
    EXPECT_TRUE(fiber.finished());
    EXPECT_EQ(Fiber::current(), nullptr);
    fiber.resume();  // over: nothing runs again
    EXPECT_EQ(steps.size(), 3u);
}

// What the body throws reaches the resume() that runs it, with the frames
// between unwound on the fiber's stack.
TEST(FiberTest, anErrorLeavesTheBodyThroughResume)
{
    int unwound = 0;
    struct Guard {
        int& count;
        ~Guard() { ++count; }
    };
    Fiber fiber([&] {
        const Guard guard{unwound};
        Fiber::current()->suspend();
        throw Error(QStringLiteral("falhou no meio"));
    });
    fiber.resume();
    EXPECT_EQ(unwound, 0);
    try {
        fiber.resume();
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), QStringLiteral("falhou no meio"));
    }
    EXPECT_EQ(unwound, 1);
    EXPECT_TRUE(fiber.finished());
}

// The fill recurses through nested groups and child reports: a deep call
// chain runs on the fiber's own stack.
TEST(FiberTest, aDeepCallChainRunsOnItsStack)
{
    std::function<int(int)> depth = [&](int n) {
        volatile char frame[256] = {};
        frame[0] = char(n);
        return n == 0 ? frame[0] : 1 + depth(n - 1);
    };
    int reached = 0;
    Fiber fiber([&] { reached = depth(5000); });
    fiber.resume();
    EXPECT_EQ(reached, 5000);
}

// A resume from inside the body itself does nothing.
TEST(FiberTest, resumingFromInsideItselfDoesNothing)
{
    int entered = 0;
    Fiber* self = nullptr;
    Fiber fiber([&] {
        ++entered;
        self->resume();
    });
    self = &fiber;
    fiber.resume();
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(fiber.finished());
}

} // namespace
} // namespace r08::test
