/*
 * Each frame first poses the sky for the current time and then moves the time on, so a frame never
 * shows a time it has only just reached. Start caches the light's own intensity, the star material
 * and a camera, and UpdateLight works from those caches. Sun strength is a factor from 0 to 1
 * derived from the time and multiplied by the cached intensity. SkipDay writes the same time
 * field, so the next UpdateLight shows the morning.
 */
#include "play/day_and_night_control.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace bw {

namespace {
// The first moment of the day that counts as day: sleeping wakes the player there.
constexpr float kMorning = 0.411f;
}  // namespace

void DayAndNightControl::Start() {
  scene().ambient.mode = AmbientMode::Trilight;
  targetCam = nullptr;
  for (Camera* camera : scene().FindObjectsOfType<Camera>()) {
    // The loop doesn't stop at a match, so with several enabled cameras the last one listed wins.
    if (camera->isActiveAndEnabled()) targetCam = camera;
  }
  // Must be read before UpdateLight first writes the light, since that would replace the
  // configured full-day value.
  if (directionalLight) lightIntensity = directionalLight->intensity;
  if (StarDome) {
    if (auto* renderer = StarDome->GetComponentInChildren<MeshRenderer>(true)) {
      starMat = renderer->material;
    }
  }
  if (StartDay) {
    currentTime = 0.4f;
    SetStarAlpha(0.0f);
  }
}

void DayAndNightControl::Update() {
  UpdateLight();
  AdvanceTime();
}

void DayAndNightControl::AdvanceTime() {
  currentTime += (time().deltaTime() / SecondsInAFullDay) * timeMultiplier;
  // Any overshoot past 1 is dropped. At 120 seconds a day and multiplier 1, a 0.6 second frame
  // adds 0.005.
  if (currentTime >= 1.0f) {
    currentTime = 0.0f;
    ++currentDay;
  }
}

void DayAndNightControl::SetStarAlpha(float alpha) {
  if (starMat) starMat->color = Color(1, 1, 1, alpha);
}

void DayAndNightControl::UpdateLight() {
  const float t = currentTime;
  const float dt = time().deltaTime();

  if (StarDome) StarDome->transform().Rotate(axis::kUp, 2.0f * dt, Space::Self);
  if (moonState && targetCam) moonState->transform().LookAt(targetCam->transform());
  if (directionalLight) {
    directionalLight->transform().SetLocalRotation(Euler(t * 360.0f - 90.0f, 170.0f, 0.0f));
  }
  if (moon) moon->transform().SetLocalRotation(Euler(t * 360.0f - 100.0f, 170.0f, 0.0f));

  float sun = 1.0f;
  if (t <= 0.23f || t >= 0.75f) {
    sun = 0.0f;
    SetStarAlpha(Lerp(1.0f, 0.0f, dt));
  } else if (t <= 0.25f) {
    // Sunrise ramps over 0.02 of a day: 0.24 gives 0.5 and 0.25 gives 1.
    sun = Clamp01((t - 0.23f) * 50.0f);
    SetStarAlpha(Lerp(0.0f, 1.0f, dt));
  }

  const DayColors* target = nullptr;
  if (t <= 0.2f) {
    target = &nightColors;
  } else if (t < 0.4f) {
    target = &dawnColors;
  } else if ((t > 0.4f && t < 0.75f) || t > 0.75f) {
    target = &dayColors;
  }
  if (target) {
    AmbientSettings& ambient = scene().ambient;
    // The frame time serves as the blend share, so a 0.02 second frame closes 2% of the remaining
    // gap.
    ambient.sky = Color::Lerp(ambient.sky, target->skyColor, dt);
    ambient.equator = Color::Lerp(ambient.equator, target->equatorColor, dt);
    ambient.ground = Color::Lerp(ambient.ground, target->horizonColor, dt);
  }

  if (directionalLight) directionalLight->intensity = sun * lightIntensity;
}

std::string DayAndNightControl::TimeOfDay() const {
  const float t = currentTime;
  if (t > 0.0f && t < 0.1f) return "Midnight";
  if (t > 0.1f && t < 0.5f) return "Morning";
  if (t > 0.5f && t < 0.6f) return "Mid Noon";
  if (t > 0.6f && t < 0.8f) return "Evening";
  if (t > 0.8f && t < 1.0f) return "Night";
  return "";
}

void DayAndNightControl::SkipDay() {
  Log::Error("SkippedDay", this);
  GameObject* player = scene().FindWithTag("Player");
  if (!player) return;
  const Vec3 from = player->transform().position();
  GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::infinity();
  for (GameObject* bed : scene().FindGameObjectsWithTag("sleepingBeds")) {
    const float d = glm::distance(from, bed->transform().position());
    if (d < best) {
      best = d;
      nearest = bed;
    }
  }
  // Without a bed, neither the player nor the clock changes.
  if (!nearest) return;
  player->transform().SetLocalPosition(nearest->transform().position());
  currentTime = kMorning;
}

}  // namespace bw
