#pragma once
// Named game events ("Save") raised by one component and heard by any number of others in the
// same scene, without either knowing the other.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_system.h"

namespace bw {

class GameEventBus : public SceneSystem {
 public:
  using Listener = std::function<void(std::string_view eventName)>;

  explicit GameEventBus(Scene&) {}

  // A token for RemoveListener; never 0.
  int AddListener(Listener listener);
  void RemoveListener(int token);
  // Every listener hears it, in the order they were added. Listeners added or removed while the
  // event is going round take effect from the next event.
  void Trigger(std::string_view eventName);

  static void Trigger(Scene& scene, std::string_view eventName) {
    scene.System<GameEventBus>().Trigger(eventName);
  }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextToken_ = 1;
};

}  // namespace bw
