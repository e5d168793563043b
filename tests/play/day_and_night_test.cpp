/*
 * Checks the day and night cycle: the clock, the sun's strength and angle, the stars, the ambient
 * colours, sleeping, and a clock face that reads the same time. The fixture builds a small sky and
 * wires it into the controller. Tests then either run frames to let time pass, or set currentTime
 * and call UpdateLight by hand to look at one moment. Where the sun's full strength or the stars
 * matter, one frame runs first so that the controller's Start has happened.
 */
#include "play/day_and_night_control.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "play/visual_clock_controller.h"

namespace bw::test {
namespace {

// A play scene's sky: sun, moon, star dome with a drawable, a camera, and the controller.
class DayNightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject& cam = scene.CreateGameObject("Main Camera");
    cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, 1, -10});
    GameObject& sunObject = scene.CreateGameObject("Sun");
    sun = &sunObject.AddComponent<Light>();
    sun->intensity = 0.8f;
    GameObject& dome = scene.CreateGameObject("Stars");
    // The drawable hangs below the dome, and the controller is given just the dome, so it has to
    // find the star material through the child.
    GameObject& domeMesh = scene.CreateGameObject("StarMesh", &dome.transform());
    // Shared with the renderer, so the tests can read the alpha the controller writes.
    stars = std::make_shared<Material>();
    domeMesh.AddComponent<MeshRenderer>().material = stars;

    GameObject& holder = scene.CreateGameObject("Day and Night Controller");
    control = &holder.AddComponent<DayAndNightControl>();
    control->directionalLight = sun;
    control->StarDome = &dome;
    control->moon = &scene.CreateGameObject("Moon");
    control->moonState = &scene.CreateGameObject("MoonFace");
    control->nightColors = {Color(0, 0, 0.2f), Color(0, 0, 0.1f), Color(0, 0, 0)};
    control->dawnColors = {Color(1, 0.5f, 0), Color(0.5f, 0.2f, 0), Color(0.2f, 0.1f, 0)};
    control->dayColors = {Color(0.5f, 0.7f, 1), Color(0.4f, 0.5f, 0.6f), Color(0.3f, 0.3f, 0.3f)};
  }

  // Runs frames of `dt` totalling `seconds`.
  void Run(float seconds, float dt = 0.02f) {
    // The added 0.5 rounds to the nearest frame; a quotient such as 2999.99 would otherwise be cut
    // to 2999.
    for (int frames = static_cast<int>(seconds / dt + 0.5f); frames > 0; --frames) {
      engine.Frame(dt);
    }
  }

  Engine engine;
  // Must follow the engine, which its initialiser uses. The raw pointers below belong to objects
  // in this scene.
  Scene& scene = engine.CreateScene("play");
  Light* sun = nullptr;
  std::shared_ptr<Material> stars;
  DayAndNightControl* control = nullptr;
};

TEST_F(DayNightTest, HalfADayInSixtySecondsAndAWrapAfterOneTwenty) {
  Run(60);
  EXPECT_NEAR(control->currentTime, 0.5f, 1e-3f);
  EXPECT_EQ(control->currentDay, 0);
  // A full day is 120 s, so this ends about 0.1 s into the next one, at roughly 0.0008.
  Run(60.1f);
  EXPECT_LT(control->currentTime, 0.01f) << "wrapped to 0, remainder dropped";
  EXPECT_EQ(control->currentDay, 1);
}

TEST_F(DayNightTest, TheSunFollowsTheTimeOfDay) {
  engine.Frame(0.02f);  // Start takes the full-day intensity from the sun
  struct Case {
    float t;
    float intensity;
  };
  // Out of time order on purpose of the check: 0.26 must give the full 0.8 again right after 0.1
  // gave 0, so the full strength has to be kept apart from the light's own value, which
  // UpdateLight overwrites. At 0.24 the sun is at half strength.
  const Case cases[] = {{0.24f, 0.4f}, {0.5f, 0.8f}, {0.8f, 0.0f}, {0.1f, 0.0f}, {0.26f, 0.8f}};
  for (const Case& c : cases) {
    control->currentTime = c.t;
    control->UpdateLight();
    EXPECT_NEAR(sun->intensity, c.intensity, 1e-3f) << "t = " << c.t;
    // The sun turns about x with the day: straight down at noon.
    if (c.t == 0.5f) {
      EXPECT_NEAR(sun->transform().forward().y, -1.0f, 1e-3f);
    }
  }
}

TEST_F(DayNightTest, StarsShowAtNightAndHideAtSunrise) {
  engine.Frame(0.02f);
  control->currentTime = 0.1f;
  control->UpdateLight();
  EXPECT_NEAR(stars->color.a, 1.0f - 0.02f, 1e-4f);
  control->currentTime = 0.24f;
  control->UpdateLight();
  // One call takes the alpha from 0.98 to 0.02, so it follows the time of day and does not fade
  // over many calls.
  EXPECT_NEAR(stars->color.a, 0.02f, 1e-4f);
}

TEST_F(DayNightTest, AmbientColoursDriftTowardThePartOfTheDay) {
  engine.Frame(0.02f);
  scene.ambient.sky = Color(1, 1, 1);
  control->currentTime = 0.1f;  // night
  // The colour is approached bit by bit, hence the many calls before it is compared with the first
  // night colour, which is the one for the sky.
  for (int i = 0; i < 400; ++i) control->UpdateLight();
  EXPECT_NEAR(scene.ambient.sky.b, 0.2f, 1e-3f);
  EXPECT_NEAR(scene.ambient.sky.r, 0.0f, 1e-3f);
  const Color before = scene.ambient.sky;
  control->currentTime = 0.4f;  // exactly on a border: left alone
  control->UpdateLight();
  // Compared exactly, because on a border no arithmetic should touch the colour.
  EXPECT_EQ(scene.ambient.sky, before);
}

TEST_F(DayNightTest, DayAndPartsOfTheDay) {
  control->currentTime = 0.41f;
  // The limit itself is not yet day; the 0.411 below is also the time SkipDay sets.
  EXPECT_FALSE(control->isDay());
  control->currentTime = 0.411f;
  EXPECT_TRUE(control->isDay());
  const std::pair<float, const char*> parts[] = {{0.05f, "Midnight"}, {0.3f, "Morning"},
                                                 {0.55f, "Mid Noon"}, {0.7f, "Evening"},
                                                 {0.9f, "Night"},     {0.5f, ""},
                                                 {0.0f, ""},          {0.1f, ""}};
  for (const auto& [t, name] : parts) {
    control->currentTime = t;
    EXPECT_EQ(control->TimeOfDay(), name) << t;
  }
}

TEST_F(DayNightTest, SleepingMovesToTheNearestBedAndOnToMorning) {
  GameObject& player = scene.CreateGameObject("Player");
  player.tag = "Player";
  // Made before the nearer bed, so taking the first one found would fail: the player starts at the
  // origin, 8 from this bed and 3 from the other.
  GameObject& far = scene.CreateGameObject("Bed far");
  far.tag = "sleepingBeds";
  far.transform().SetPosition({8, 0, 0});
  GameObject& near = scene.CreateGameObject("Bed near");
  near.tag = "sleepingBeds";
  near.transform().SetPosition({0, 0, 3});
  control->currentTime = 0.9f;
  // Has to exist before SkipDay, whose message it catches.
  LogCapture log;
  control->SkipDay();
  EXPECT_EQ(player.transform().position(), Vec3(0, 0, 3));
  EXPECT_FLOAT_EQ(control->currentTime, 0.411f);
  EXPECT_TRUE(control->isDay());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("SkippedDay"));
}

TEST_F(DayNightTest, SleepingWithoutABedChangesNothing) {
  GameObject& player = scene.CreateGameObject("Player");
  player.tag = "Player";
  player.transform().SetPosition({1, 2, 3});
  control->currentTime = 0.9f;
  control->SkipDay();
  EXPECT_EQ(player.transform().position(), Vec3(1, 2, 3));
  // Without a bed the clock must stay put as well as the player.
  EXPECT_FLOAT_EQ(control->currentTime, 0.9f);
}

TEST_F(DayNightTest, StartDayBeginsAtPointFourWithStarsHidden) {
  control->StartDay = true;
  stars->color = Color(1, 1, 1, 1);
  // A frame of no length runs Start without moving the clock, so the time can be compared with 0.4
  // itself.
  engine.Frame(0.0f);
  EXPECT_FLOAT_EQ(control->currentTime, 0.4f);
  EXPECT_FLOAT_EQ(stars->color.a, 0.0f);
}

TEST_F(DayNightTest, ClockHandsFollowTheTime) {
  GameObject& clock = scene.CreateGameObject("Clock");
  auto& face = clock.AddComponent<VisualClockController>();
  face.hourHand = &scene.CreateGameObject("Hour");
  face.minuteHand = &scene.CreateGameObject("Minute");
  control->currentTime = 0.25f;  // six o'clock, h = 6
  // Stops the clock, so the frames below update the hands at exactly the time set.
  control->timeMultiplier = 0;
  engine.Frame(0.02f);
  EXPECT_NEAR(face.hourHand->transform().localEulerAngles().z, 36.0f, 1e-3f);
  control->currentTime = 0.25f + 0.5f / 24.0f;  // half past six: minutes 30 × 30°
  engine.Frame(0.02f);
  // Angles are read back within one turn: 900° less two full turns is 180°.
  EXPECT_NEAR(face.minuteHand->transform().localEulerAngles().z, 900.0f - 720.0f, 1e-2f);
}

}  // namespace
}  // namespace bw::test
