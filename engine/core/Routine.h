// Routines: C++20 coroutines that wait and resume in the frame loop, owned by a component.
//
//   Routine Blink(SpriteRenderer* s) {
//       co_await Seconds(0.5f);      // resumes on the first frame at which 0.5 s of game time passed
//       co_await NextFrame();        // resumes on the next frame
//       co_await OtherRoutine();     // runs another routine to its end, then goes on
//   }
//   handle = component.StartRoutine(Blink(sprite));
//
// Rules: the first step runs inside StartRoutine; a wait of 0 or less still resumes on the next
// frame; the routine dies with its owner, or when the owner is disabled or its object deactivated.
// Write routines as functions that take their inputs by value: a lambda coroutine's captures die
// with the lambda object, not with the routine.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Shared by a routine and the routines it awaits: what the innermost one waits for.
struct RoutineState {
    enum class Wait { NONE, FRAME, SECONDS, UNSCALED_SECONDS, UNTIL };
    std::coroutine_handle<> leaf;
    Wait wait = Wait::NONE;
    float seconds = 0;
    std::function<bool()> until;
    bool done = false;
    std::exception_ptr error;
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> parent;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.parent) {
                    p.state->leaf = p.parent;
                    return p.parent;
                }
                if (p.state) p.state->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {
            if (state) state->error = std::current_exception();
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool valid() const { return static_cast<bool>(h_); }
    Handle handle() const { return h_; }

    // Awaiting a routine runs it to its end inside the awaiting routine.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        auto& p = h_.promise();
        p.parent = awaiting;
        p.state = awaiting.promise().state;
        p.state->leaf = h_;
        return h_;
    }
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

namespace routine_detail {
inline RoutineState& StateOf(std::coroutine_handle<Routine::promise_type> h) { return *h.promise().state; }
}  // namespace routine_detail

// co_await Seconds(s): game time, following the time scale.
struct Seconds {
    float seconds;
    explicit Seconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        auto& st = routine_detail::StateOf(h);
        st.wait = RoutineState::Wait::SECONDS;
        st.seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// co_await UnscaledSeconds(s): real time, ignoring the time scale.
struct UnscaledSeconds {
    float seconds;
    explicit UnscaledSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        auto& st = routine_detail::StateOf(h);
        st.wait = RoutineState::Wait::UNSCALED_SECONDS;
        st.seconds = seconds;
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame(): resumes on the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
        routine_detail::StateOf(h).wait = RoutineState::Wait::FRAME;
    }
    void await_resume() const noexcept {}
};

// co_await WaitUntil([&]{ return done; }): checked once a frame, from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
        auto& st = routine_detail::StateOf(h);
        st.wait = RoutineState::Wait::UNTIL;
        st.until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

// Identifies a started routine so that it can be stopped early. 0 is no routine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
