/*
 * A state machine whose states hold lists of actions and transitions. Each Update runs the current
 * state's actions, then asks its decisions in order until one changes the state. TransitionToState
 * is the one place that switches states, and it tells the actions and decisions of both states.
 */
#include "frameworks/character/ai_brain.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "frameworks/character/character.h"

namespace bw {

void AIAction::Initialization() { _brain = GetComponent<AIBrain>(); }

void AIDecision::Initialization() { _brain = GetComponent<AIBrain>(); }

Character* AIBrain::character() const { return GetComponent<Character>(); }

// Points the copied states and target at what the clone map gives for them; left alone, they would
// still refer to the original's components.
void AIBrain::OnCloned(const CloneMap& map) {
  for (AIState& state : states) {
    for (Ref<AIAction>& action : state.actions) action = map.Remap(action);
    for (AITransition& transition : state.transitions) transition.decision = map.Remap(transition.decision);
  }
  target_ = map.Remap(target_);
}

const AIState* AIBrain::CurrentState() const {
  return current_ >= 0 && current_ < static_cast<int>(states.size()) ? &states[static_cast<std::size_t>(current_)]
                                                                     : nullptr;
}

float AIBrain::TimeInThisState() const { return static_cast<float>(time().timeAsDouble() - enteredAt_); }

// Disabled actions and decisions are told as well, although Update skips them. The index must be
// valid.
void AIBrain::NotifyStateChange(int stateIndex, bool entering) {
  const AIState& state = states[static_cast<std::size_t>(stateIndex)];
  for (const Ref<AIAction>& action : state.actions) {
    if (!action) continue;
    entering ? action->OnEnterState() : action->OnExitState();
  }
  for (const AITransition& transition : state.transitions) {
    if (!transition.decision) continue;
    entering ? transition.decision->OnEnterState() : transition.decision->OnExitState();
  }
}

void AIBrain::TransitionToState(const std::string& stateName) {
  int next = -1;
  for (std::size_t i = 0; i < states.size() && next < 0; ++i) {
    if (states[i].stateName == stateName) next = static_cast<int>(i);
  }
  if (next < 0) {
    Log::Warning("AI brain has no state " + stateName, this);
    return;
  }
  // Moving to the current state does nothing: no exit or enter calls, and TimeInThisState runs on.
  if (next == current_) return;
  // The old state is left while it is still current; the new one is entered with the index and
  // clock already set, so OnEnterState sees a fresh time.
  if (CurrentState()) NotifyStateChange(current_, false);
  current_ = next;
  enteredAt_ = time().timeAsDouble();
  NotifyStateChange(next, true);
}

void AIBrain::Update() {
  if (!brainActive) return;
  if (!CurrentState() && !states.empty()) TransitionToState(states[0].stateName);
  const AIState* state = CurrentState();
  if (!state) return;
  for (const Ref<AIAction>& action : state->actions) {
    if (action && action->isActiveAndEnabled()) action->PerformAction();
  }
  // The first transition that leads somewhere wins; the rest wait for the next frame.
  const int before = current_;
  for (const AITransition& transition : state->transitions) {
    if (!transition.decision || !transition.decision->isActiveAndEnabled()) continue;
    // Either outcome may name a state, and an empty name means to stay and ask the next
    // transition.
    const std::string& next = transition.decision->Decide() ? transition.trueState : transition.falseState;
    if (!next.empty()) TransitionToState(next);
    if (current_ != before) break;
  }
}

}  // namespace bw
