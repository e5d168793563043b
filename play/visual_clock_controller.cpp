#include "play/visual_clock_controller.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "play/day_and_night_control.h"

namespace bw {

void VisualClockController::FindController() {
  if (GameObject* holder = scene().Find("Day and Night Controller")) {
    controller = holder->GetComponent<DayAndNightControl>();
  }
}

void VisualClockController::Awake() { FindController(); }

void VisualClockController::Update() {
  // A clock made before the controller in the same scene finds it on its first frame.
  if (!controller) FindController();
  if (!controller) return;
  const float h = controller->currentTime * 24.0f;
  if (hourHand) hourHand->transform().SetLocalRotation(Euler(0, 0, h * hoursToDegrees));
  if (minuteHand) {
    minuteHand->transform().SetLocalRotation(Euler(0, 0, (h - std::floor(h)) * 60.0f * minsToDegrees));
  }
}

}  // namespace bw
