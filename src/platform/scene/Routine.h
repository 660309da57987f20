#pragma once
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/scene/Coro.h"

namespace eng {

// A delayed routine: a coroutine that suspends on `co_await Wait(seconds)` and is resumed by the
// scene's scheduler at the first frame at or after that much game time has passed (0: next frame).
class Routine {
public:
    struct promise_type {
        double wait = 0;  // seconds of game time asked by the last co_await
        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

struct Wait {
    double seconds;
    explicit Wait(double s) : seconds(s < 0 ? 0 : s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = seconds; }
    void await_resume() const noexcept {}
};

// Identifies a started routine or timed call, for cancelling; 0 is none.
using TaskId = std::uint64_t;

}  // namespace eng
