/*
 * Hands out queued actions oldest first; the locked kind holds one mutex for each call, and
 * neither kind runs an action itself.
 */
#include "blockworld/action_queue.h"

namespace bw {

void LockedActionQueue::Enqueue(Action action) {
  std::lock_guard lock(mutex_);
  actions_.push_back(std::move(action));
}

bool LockedActionQueue::TryDequeue(Action& out) {
  std::lock_guard lock(mutex_);
  if (actions_.empty()) return false;
  out = std::move(actions_.front());
  actions_.pop_front();
  return true;
}

// Another thread may change the queue once the lock is released, so only TryDequeue's result tells
// a drain when to stop.
bool LockedActionQueue::empty() const {
  std::lock_guard lock(mutex_);
  return actions_.empty();
}

size_t LockedActionQueue::size() const {
  std::lock_guard lock(mutex_);
  return actions_.size();
}

bool ActionQueue::TryDequeue(Action& out) {
  if (actions_.empty()) return false;
  out = std::move(actions_.front());
  actions_.pop_front();
  return true;
}

}  // namespace bw
