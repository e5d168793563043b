#include "engine/core/timer_queue.h"

#include <algorithm>

namespace bw {

namespace {
// A repeat rate far below the frame time would otherwise stall the frame catching up.
constexpr int kMaxCallsPerFrame = 100;
}  // namespace

void TimerQueue::Add(const Component* owner, std::string key, double due, float repeatSeconds,
                     std::function<void()> action) {
  timers_.push_back(std::make_unique<Timer>(
      Timer{owner, std::move(key), due, repeatSeconds, std::move(action)}));
}

void TimerQueue::Cancel(const Component* owner) {
  for (auto& t : timers_) {
    if (t->owner == owner) t->cancelled = true;
  }
  if (running_ == 0) Purge();
}

void TimerQueue::Cancel(const Component* owner, std::string_view key) {
  for (auto& t : timers_) {
    if (t->owner == owner && t->key == key) t->cancelled = true;
  }
  if (running_ == 0) Purge();
}

bool TimerQueue::Has(const Component* owner, std::string_view key) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) {
    return !t->cancelled && t->owner == owner && t->key == key;
  });
}

void TimerQueue::Run(double now) {
  ++running_;
  const size_t count = timers_.size();
  for (size_t i = 0; i < count; ++i) {
    Timer& t = *timers_[i];
    for (int calls = 0; !t.cancelled && t.due <= now && calls < kMaxCallsPerFrame; ++calls) {
      if (t.repeat > 0) {
        t.due += t.repeat;
      } else {
        t.cancelled = true;
      }
      // A copy: the action may cancel its own timer, which must not destroy the running call.
      auto action = t.action;
      action();
    }
  }
  --running_;
  if (running_ == 0) Purge();
}

void TimerQueue::Purge() {
  std::erase_if(timers_, [](const auto& t) { return t->cancelled; });
}

}  // namespace bw
