#pragma once
// A first-in, first-out queue of parameterless actions. The locked kind may be filled from any
// thread; whoever drains it takes one action at a time under the lock and runs it outside.

#include <deque>
#include <functional>
#include <mutex>

namespace bw {

using Action = std::function<void()>;

class LockedActionQueue {
 public:
  void Enqueue(Action action);
  // Takes the oldest action into `out`; false when the queue is empty.
  bool TryDequeue(Action& out);
  bool empty() const;
  size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::deque<Action> actions_;
};

// The same queue for main-thread-only use: no lock, since only the main thread ever sees it.
class ActionQueue {
 public:
  void Enqueue(Action action) { actions_.push_back(std::move(action)); }
  bool TryDequeue(Action& out);
  bool empty() const { return actions_.empty(); }
  size_t size() const { return actions_.size(); }

 private:
  std::deque<Action> actions_;
};

}  // namespace bw
