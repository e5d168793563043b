#pragma once
// Routines: C++20 coroutines that a component runs across frames.
//
//   Routine Blink() {
//     for (;;) { Toggle(); co_await WaitSeconds{0.5f}; }
//   }
//   StartCoroutine(Blink());
//
// A routine may wait for the next frame, the end of the frame, scaled seconds, unscaled
// seconds, a condition, or another routine (`co_await Other();`, which starts it at once and
// resumes the caller when it has finished).

#include <coroutine>
#include <functional>
#include <utility>

namespace bw {

class Routine {
 public:
  enum class Wait { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, Child };

  struct promise_type {
    Wait wait = Wait::None;
    float seconds = 0;          // as asked; the scheduler turns it into a deadline
    double deadline = 0;        // on the clock the wait names
    int frame = 0;              // frame in which the wait began
    bool deadlineSet = false;
    std::function<bool()> until;
    std::coroutine_handle<promise_type> child;  // owned: destroyed with this frame
    bool failed = false;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    ~promise_type() {
      if (child) child.destroy();
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }
  Handle Release() { return std::exchange(handle_, {}); }

  // `co_await other()` inside a routine: run it now, carry on when it has finished.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
      parent.promise().wait = Wait::Child;
      parent.promise().child = child;
      child = {};
      return parent.promise().child;
    }
    void await_resume() noexcept {
      if (child) child.destroy();
    }
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{Release()}; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  explicit WaitAwaiter(Routine::Wait w, float s = 0, std::function<bool()> u = {})
      : wait(w), seconds(s), until(std::move(u)) {}
  Routine::Wait wait;
  float seconds;
  std::function<bool()> until;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept {
    auto& p = h.promise();
    p.wait = wait;
    p.seconds = seconds;
    p.deadlineSet = false;
    p.until = std::move(until);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame {
  detail::WaitAwaiter operator co_await() const { return detail::WaitAwaiter(Routine::Wait::NextFrame); }
};
struct EndOfFrame {
  detail::WaitAwaiter operator co_await() const { return detail::WaitAwaiter(Routine::Wait::EndOfFrame); }
};
// Scaled seconds: a time scale of 0 holds the routine.
struct WaitSeconds {
  float seconds;
  detail::WaitAwaiter operator co_await() const {
    return detail::WaitAwaiter(Routine::Wait::Seconds, seconds);
  }
};
// Unscaled seconds: passes while the game is paused.
struct WaitRealSeconds {
  float seconds;
  detail::WaitAwaiter operator co_await() const {
    return detail::WaitAwaiter(Routine::Wait::RealSeconds, seconds);
  }
};
// Checked once a frame, after Update.
struct WaitUntil {
  std::function<bool()> condition;
  detail::WaitAwaiter operator co_await() const& {
    return detail::WaitAwaiter(Routine::Wait::Until, 0, condition);
  }
};

}  // namespace bw
