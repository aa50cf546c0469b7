#include "Fiber.h"

#include "Error.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

// AddressSanitizer keeps its own picture of the stack being used; it must be
// told of every switch, or a throw on the fiber's stack looks like a jump
// into the unknown and later checks report false errors.
#if defined(__SANITIZE_ADDRESS__)
#define R08_FIBER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define R08_FIBER_ASAN 1
#endif
#endif

#ifdef R08_FIBER_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

namespace r08 {

namespace {

thread_local Fiber* tRunningFiber = nullptr;

void startSwitch(void** fakeStackSave, const void* bottom, std::size_t size)
{
#ifdef R08_FIBER_ASAN
    __sanitizer_start_switch_fiber(fakeStackSave, bottom, size);
#else
    (void)fakeStackSave, (void)bottom, (void)size;
#endif
}

void finishSwitch(void* fakeStack, const void** bottomOld, std::size_t* sizeOld)
{
#ifdef R08_FIBER_ASAN
    __sanitizer_finish_switch_fiber(fakeStack, bottomOld, sizeOld);
#else
    (void)fakeStack, (void)bottomOld, (void)sizeOld;
#endif
}

std::size_t pageSize() { return std::size_t(sysconf(_SC_PAGESIZE)); }

} // namespace

struct Fiber::Context {
    ucontext_t fiber{};
    ucontext_t caller{};
    // The stack of the one who resumed the fiber, for the sanitizer.
    const void* callerBottom = nullptr;
    std::size_t callerSize = 0;
    void* fakeStack = nullptr;
};

Fiber::Fiber(std::function<void()> body, std::size_t stackSize)
    : body_(std::move(body))
    , stackSize_(stackSize)
    , context_(new Context)
{
    // One page below the stack is kept inaccessible: a stack that overflows
    // stops at once instead of writing over whatever lies below it.
    const std::size_t guard = pageSize();
    stack_ = mmap(nullptr, stackSize_ + guard, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                  -1, 0);
    if (stack_ == MAP_FAILED) {
        stack_ = nullptr;
        delete context_;
        throw Error(QStringLiteral("Não há memória para gerar o relatório: %1.")
                        .arg(QString::fromLocal8Bit(std::strerror(errno))));
    }
    mprotect(stack_, guard, PROT_NONE);
    getcontext(&context_->fiber);
    context_->fiber.uc_stack.ss_sp = static_cast<char*>(stack_) + guard;
    context_->fiber.uc_stack.ss_size = stackSize_;
    context_->fiber.uc_link = nullptr;
    makecontext(&context_->fiber, &Fiber::entry, 0);
}

Fiber::~Fiber()
{
    if (stack_)
        munmap(stack_, stackSize_ + pageSize());
    delete context_;
}

Fiber* Fiber::current() { return tRunningFiber; }

void Fiber::resume()
{
    if (finished_ || running_)
        return;
    outer_ = std::exchange(tRunningFiber, this);
    running_ = true;
    started_ = true;
    switchIn();
    running_ = false;
    tRunningFiber = outer_;
    if (error_)
        std::rethrow_exception(std::exchange(error_, nullptr));
}

void Fiber::suspend()
{
    if (!running_ || tRunningFiber != this)
        return;
    switchOut();
}

void Fiber::switchIn()
{
    void* fakeStack = nullptr;
    startSwitch(&fakeStack, context_->fiber.uc_stack.ss_sp, context_->fiber.uc_stack.ss_size);
    swapcontext(&context_->caller, &context_->fiber);
    finishSwitch(fakeStack, nullptr, nullptr);
}

void Fiber::switchOut()
{
    // A fiber leaving for good lets the sanitizer drop its fake stack.
    startSwitch(finished_ ? nullptr : &context_->fakeStack, context_->callerBottom, context_->callerSize);
    swapcontext(&context_->fiber, &context_->caller);
    finishSwitch(context_->fakeStack, &context_->callerBottom, &context_->callerSize);
}

void Fiber::entry()
{
    Fiber* self = tRunningFiber;
    finishSwitch(nullptr, &self->context_->callerBottom, &self->context_->callerSize);
    self->runBody();
    self->finished_ = true;
    self->switchOut();  // never comes back: nobody resumes a finished fiber
}

void Fiber::runBody()
{
    try {
        body_();
    } catch (...) {
        error_ = std::current_exception();
    }
}

} // namespace r08
