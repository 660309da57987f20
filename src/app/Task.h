#pragma once
#include <cstdlib>
#include <utility>

#include "platform/scene/Coro.h"

namespace app {

// A resume inlined right before a suspension becomes a tail call, which WebAssembly without its
// tail-call feature cannot make: the resumes go through a call that is never inlined.
[[gnu::noinline]] inline void ResumeOutOfLine(eng::coro::coroutine_handle<> h) {
    h.resume();
}

// A coroutine that yields a value to the coroutine awaiting it. It starts when awaited and hands
// control back to its awaiter when it ends, so a chain of them pauses and resumes as one: a
// browser runs a frame of it per call, a terminal runs it straight through. The hand-overs are
// plain calls, not tail calls, which the browser's WebAssembly need not have.
template <class T>
class Task {
public:
    struct promise_type {
        T value{};
        eng::coro::coroutine_handle<> awaiter;
        bool starting = false;  // running inside its awaiter's await: the awaiter goes on by itself

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        eng::coro::suspend_always initial_suspend() noexcept { return {}; }
        struct Ending {
            bool await_ready() noexcept { return false; }
            void await_suspend(eng::coro::coroutine_handle<promise_type> h) noexcept {
                // Nothing of this frame is touched after the awaiter resumes: it may destroy it.
                if (!h.promise().starting && h.promise().awaiter) ResumeOutOfLine(h.promise().awaiter);
            }
            void await_resume() noexcept {}
        };
        Ending final_suspend() noexcept { return {}; }
        void return_value(T v) { value = std::move(v); }
        void unhandled_exception() { std::abort(); }
    };
    using Handle = eng::coro::coroutine_handle<promise_type>;

    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (h_) h_.destroy();
    }

    bool await_ready() const noexcept { return false; }
    // Runs the task until it pauses or ends; an ended one lets the awaiter go straight on.
    bool await_suspend(eng::coro::coroutine_handle<> awaiting) noexcept {
        h_.promise().awaiter = awaiting;
        h_.promise().starting = true;
        ResumeOutOfLine(h_);
        if (h_.done()) return false;
        h_.promise().starting = false;
        return true;
    }
    T await_resume() { return std::move(h_.promise().value); }

    // For the outermost task: where it begins, whether it has ended and what it gave.
    eng::coro::coroutine_handle<> start() const { return h_; }
    bool done() const { return !h_ || h_.done(); }
    const T& result() const { return h_.promise().value; }

private:
    explicit Task(Handle h) : h_(h) {}
    Handle h_;
};

}  // namespace app
