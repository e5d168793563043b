#pragma once
// Creature AI: a brain in one of several states; each state runs its actions every frame and
// asks its decisions whether to switch to another state. Actions and decisions are components on
// the creature, so that scene data can set them up and tune them.

#include <limits>
#include <string>
#include <vector>

#include "engine/core/clone_map.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace bw {

class AIBrain;
class Character;

class AIAction : public Component {
 public:
  void Start() override { Initialization(); }
  virtual void Initialization();
  // Once per frame while the brain is in a state that runs it.
  virtual void PerformAction() = 0;
  virtual void OnEnterState() {}
  virtual void OnExitState() {}

 protected:
  AIBrain* brain() const { return _brain.get(); }
  Ref<AIBrain> _brain;
};

class AIDecision : public Component {
 public:
  void Start() override { Initialization(); }
  // Overrides run the base first.
  virtual void Initialization();
  virtual bool Decide() = 0;
  virtual void OnEnterState() {}
  virtual void OnExitState() {}

 protected:
  AIBrain* brain() const { return _brain.get(); }
  Ref<AIBrain> _brain;
};

// A decision and the states it leads to; an empty name stays in the current state.
struct AITransition {
  Ref<AIDecision> decision;
  std::string trueState;
  std::string falseState;
};

struct AIState {
  std::string stateName;
  std::vector<Ref<AIAction>> actions;
  std::vector<AITransition> transitions;
};

class AIBrain : public Component {
 public:
  // The first state is where the brain starts.
  std::vector<AIState> states;
  bool brainActive = true;

  void Update() override;
  void OnCloned(const CloneMap& map) override;

  const AIState* CurrentState() const;
  void TransitionToState(const std::string& stateName);
  float TimeInThisState() const;
  // What the brain is after (the player, mostly); settable by decisions and scene code.
  GameObject* Target() const { return target_.get(); }
  void SetTarget(GameObject* target) { target_ = target; }
  Character* character() const;

 private:
  void NotifyStateChange(int stateIndex, bool entering);

  Ref<GameObject> target_;
  int current_ = -1;
  double enteredAt_ = 0.0;
};

}  // namespace bw
