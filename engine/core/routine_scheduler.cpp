/*
 * Drives chains of coroutine frames in which each waiting parent points to its child. Start and
 * Resume run the innermost frame, then Settle hands control up through finished parents until one
 * waits again. Stopping only marks an entry; Purge destroys the marked ones once resuming_ is back
 * to zero, so no frame is destroyed while its own code is running.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace bw {

// Once this returns, the coroutine stands at its final suspend and counts as done, so a waiting
// parent is resumed as after a normal finish.
void Routine::promise_type::unhandled_exception() {
  // A routine that throws ends there; the game carries on.
  failed = true;
  Log::Error("A routine ended with an exception");
}

namespace {
Routine::Handle Leaf(Routine::Handle h) {
  while (h.promise().wait == Routine::Wait::Child && h.promise().child) h = h.promise().child;
  return h;
}
// Frames link only downwards, so the parent is found by walking from the top.
Routine::Handle ParentOf(Routine::Handle top, Routine::Handle leaf) {
  for (Routine::Handle h = top; h; h = h.promise().child) {
    if (h.promise().child == leaf) return h;
  }
  return {};
}
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) {
    if (e->handle) e->handle.destroy();
  }
}

RoutineId RoutineScheduler::Start(const Component* owner, Routine routine, Phase current) {
  if (!routine.valid()) return {};
  auto entry = std::make_unique<Entry>(Entry{nextId_++, owner, routine.Release()});
  // The pointer outlives growth of entries_, which holds unique_ptrs; the first step may itself
  // start routines.
  Entry* e = entry.get();
  entries_.push_back(std::move(entry));
  ++resuming_;
  e->handle.resume();
  const bool finished = Settle(*e, current);
  --resuming_;
  if (finished) e->stopped = true;
  // Read before Purge, which may free the entry.
  const RoutineId id{finished ? 0 : e->id};
  if (resuming_ == 0) Purge();
  return id;
}

// A routine that stops itself still runs on to its next suspension. Ids start at 1, so an id of 0
// matches nothing.
void RoutineScheduler::Stop(RoutineId id) {
  for (auto& e : entries_) {
    if (e->id == id.value) e->stopped = true;
  }
  if (resuming_ == 0) Purge();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (auto& e : entries_) {
    if (e->owner == owner) e->stopped = true;
  }
  if (resuming_ == 0) Purge();
}

int RoutineScheduler::count() const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [](const auto& e) { return !e->stopped; }));
}

void RoutineScheduler::Stamp(Routine::promise_type& p, Phase phase) const {
  // Settle stamps the whole chain each time; this keeps outer frames from having their wait
  // restarted. Each new timed or frame wait clears the flag.
  if (p.deadlineSet) return;
  p.deadlineSet = true;
  // Two stamps a frame, so that a wait begun at the end of a frame is told apart from one
  // begun during its update.
  p.frame = time_.frameCount() * 2 + (phase == Phase::EndOfFrame ? 1 : 0);
  if (p.wait == Routine::Wait::Seconds) p.deadline = time_.timeAsDouble() + p.seconds;
  if (p.wait == Routine::Wait::RealSeconds) p.deadline = time_.unscaledTimeAsDouble() + p.seconds;
}

bool RoutineScheduler::Ready(Routine::promise_type& p, Phase phase) const {
  // Frame 10 counts as 20 after its update and 21 at its end. An end-of-frame wait stamped 20 is
  // ready at 21, in the same frame; a next-frame wait stamped 21 is ready at 22, in frame 11.
  const int now = time_.frameCount() * 2 + (phase == Phase::EndOfFrame ? 1 : 0);
  if (now <= p.frame) return false;  // never twice in the phase the wait began in
  switch (p.wait) {
    case Routine::Wait::None:
    case Routine::Wait::NextFrame:
      return phase == Phase::AfterUpdate;
    case Routine::Wait::EndOfFrame:
      return phase == Phase::EndOfFrame;
    case Routine::Wait::Seconds:
      return phase == Phase::AfterUpdate && time_.timeAsDouble() >= p.deadline;
    case Routine::Wait::RealSeconds:
      return phase == Phase::AfterUpdate && time_.unscaledTimeAsDouble() >= p.deadline;
    case Routine::Wait::Until:
      return phase == Phase::AfterUpdate && (!p.until || p.until());
    case Routine::Wait::Child:
      return false;
  }
  return false;
}

bool RoutineScheduler::Settle(Entry& e, Phase phase) {
  for (;;) {
    Routine::Handle leaf = Leaf(e.handle);
    if (!leaf.done()) {
      for (Routine::Handle h = e.handle; h; h = h.promise().child) Stamp(h.promise(), phase);
      return false;
    }
    if (leaf == e.handle) return true;
    Routine::Handle parent = ParentOf(e.handle, leaf);
    // Unlinked before the destroy below, or the parent's promise would destroy the child a second
    // time.
    parent.promise().child = {};
    parent.promise().wait = Routine::Wait::None;
    leaf.destroy();
    // A stop requested during the child's last step takes effect before the parent runs any
    // further.
    if (e.stopped) return false;
    parent.resume();
  }
}

void RoutineScheduler::Resume(Phase phase) {
  ++resuming_;
  // Routines started during this pass already ran their first step; they wait for the next.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped) continue;
    Routine::Handle leaf = Leaf(e.handle);
    if (!Ready(leaf.promise(), phase)) continue;
    leaf.resume();
    if (Settle(e, phase)) e.stopped = true;
  }
  --resuming_;
  if (resuming_ == 0) Purge();
}

void RoutineScheduler::Purge() {
  // Stable, because Resume promises start order among the routines that remain.
  auto gone = std::stable_partition(entries_.begin(), entries_.end(),
                                    [](const auto& e) { return !e->stopped; });
  // Moved out first: destroying a routine frame runs its destructors, which may stop others.
  std::vector<std::unique_ptr<Entry>> dead(std::make_move_iterator(gone),
                                           std::make_move_iterator(entries_.end()));
  entries_.erase(gone, entries_.end());
  for (auto& e : dead) {
    // Destroying the top frame also frees its children, through the promise destructor.
    if (e->handle) e->handle.destroy();
  }
}

}  // namespace bw
