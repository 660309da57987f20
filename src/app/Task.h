#pragma once
#include <cstdlib>
#include <utility>

#include "platform/scene/Coro.h"

namespace app {

// A coroutine that yields a value to the coroutine awaiting it. It starts when awaited and hands
// control back to its awaiter when it ends, so a chain of them pauses and resumes as one: a
// browser runs a frame of it per call, a terminal runs it straight through.
template <class T>
class Task {
public:
    struct promise_type {
        T value{};
        eng::coro::coroutine_handle<> awaiter;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        eng::coro::suspend_always initial_suspend() noexcept { return {}; }
        struct Ending {
            bool await_ready() noexcept { return false; }
            eng::coro::coroutine_handle<> await_suspend(
                eng::coro::coroutine_handle<promise_type> h) noexcept {
                if (h.promise().awaiter) return h.promise().awaiter;
                return eng::coro::noop_coroutine();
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
    eng::coro::coroutine_handle<> await_suspend(eng::coro::coroutine_handle<> awaiting) noexcept {
        h_.promise().awaiter = awaiting;
        return h_;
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
