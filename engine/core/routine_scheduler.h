#pragma once
// Runs the routines of one scene: resumes each when what it waits for has come, in the order
// they were started.

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace bw {

class Time;

class RoutineScheduler {
 public:
  enum class Phase { AfterUpdate, EndOfFrame };

  explicit RoutineScheduler(const Time& time) : time_(time) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the first step at once. Returns 0 when the routine finished within it.
  RoutineId Start(const Component* owner, Routine routine, Phase current);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  // Resumes every routine whose wait is over in this phase of the frame.
  void Resume(Phase phase);
  int count() const;

 private:
  struct Entry {
    int id;
    const Component* owner;
    Routine::Handle handle;
    bool stopped = false;
  };

  bool Ready(Routine::promise_type& p, Phase phase) const;
  // Carries a routine on after its leaf was resumed: finished children hand control back to
  // their parents at once; new waits are stamped with the current frame and clock.
  // Returns true when the whole routine has finished.
  bool Settle(Entry& e, Phase phase);
  void Stamp(Routine::promise_type& p, Phase phase) const;
  void Purge();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  int nextId_ = 1;
  int resuming_ = 0;
};

}  // namespace bw
