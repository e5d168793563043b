// The interface drawn over a real 3D frame through SDL's offscreen driver; skipped where no
// OpenGL is available.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/display.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/platform.h"
#include "engine/render/gl_backend.h"
#include "engine/render/renderer.h"
#include "engine/ui/interface.h"

namespace bw::test {
namespace {

constexpr int kWidth = 320, kHeight = 180;  // a quarter of the reference size each way

struct Rgb {
  int r, g, b;
};
// Rows run from the top with four bytes a pixel: (3, 97) in a picture 320 wide starts at byte (97
// * 320 + 3) * 4 = 124172. Fractions are dropped, alpha is ignored, and the point must lie inside
// the picture.
Rgb At(const Picture& p, Vec2 at) {
  const size_t i = (static_cast<size_t>(at.y) * p.width + static_cast<size_t>(at.x)) * 4;
  return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
}
// Three steps of slack in each channel allow for rounding in the drawing.
bool Near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

TEST(OffscreenUiTest, ElementsAreDrawnOverTheSceneWhereTheyAreLaidOut) {
  std::unique_ptr<Platform> platform = MakeSdlPlatform();
  WindowSettings settings;
  settings.width = kWidth;
  settings.height = kHeight;
  settings.offscreen = true;
  if (!platform->Open(settings)) GTEST_SKIP() << "no offscreen OpenGL on this machine";
  // Declared outside the block so the pixels outlive the renderer that took them.
  Picture picture;
  {
    // The block ends before platform->Close(), so the back-end and the objects using it are
    // destroyed while the OpenGL context still exists.
    std::unique_ptr<GlBackend> backend = GlBackend::Create();
    ASSERT_TRUE(backend);
    Engine engine;
    engine.SetService(std::make_unique<Display>(kWidth, kHeight));
    Input& input = engine.SetService(std::make_unique<Input>());
    engine.AddFrameListener(&input);
    Renderer renderer(engine, *backend);
    Interface ui(engine, *backend);
    Scene& scene = engine.CreateScene("t");
    GameObject& eye = scene.CreateGameObject("Main Camera");
    eye.AddComponent<Camera>().backgroundColor = Color(0.2f, 0.4f, 0.6f);

    GameObject& canvas = scene.CreateGameObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = scene.CreateGameObject("Panel", &canvas.transform());
    panel.AddComponent<UiRect>().Place({0, 0}, {200, 200}, {400, 400});  // 100 x 100 on screen
    panel.AddComponent<Image>().color = Color::Red();
    GameObject& picture1 = scene.CreateGameObject("Picture", &canvas.transform());
    // Anchored to the bottom-right corner, it covers x 220 to 320 and y 80 to 180 on screen, with
    // the two colours meeting at y = 130.
    picture1.AddComponent<UiRect>().Place({1, 1}, {-200, -200}, {400, 400});
    // Green over blue: the picture stands the right way up.
    auto twoTone = std::make_shared<Texture>();
    // One pixel wide and two high, in RGBA; the first row is the top one.
    twoTone->SetPixels(1, 2, {0, 255, 0, 255, 0, 0, 255, 255});
    picture1.AddComponent<Image>().sprite = twoTone;
    GameObject& label = scene.CreateGameObject("Label", &panel.transform());
    label.AddComponent<UiRect>().Fill();
    Text& text = label.AddComponent<Text>();
    text.text = "WWWW";
    text.fontSize = 120;
    text.color = Color::White();
    GameObject& box = scene.CreateGameObject("InputName", &canvas.transform());
    // Covers x 110 to 210 and y 70 to 110 on screen, so (111, 71) falls on its outline and (160,
    // 90) at its centre.
    box.AddComponent<UiRect>().Place({0.5f, 0.5f}, {0, 0}, {400, 160});
    box.AddComponent<Image>().color = Color::Black();
    box.AddComponent<InputField>();
    ScriptedInput script;
    script.SetLocator([&](std::string_view name) { return ui.Locate(name); });
    script.Click("InputName");
    // The input is handed a pointer, so the script must stay alive while the frames run.
    input.SetScript(&script);

    // Three frames leave room for the press, the release and a picture with the box focused.
    for (int i = 0; i < 3; ++i) engine.Frame(0.02f);
    std::optional<Picture> shot = renderer.Screenshot();
    ASSERT_TRUE(shot);
    picture = *shot;
    engine.RemoveFrameListener(&input);
  }
  platform->Close();
  // Written before the checks, so the picture is there to look at when one fails.
  if (const char* keep = std::getenv("BW_KEEP_PICTURES")) {
    WritePng(std::filesystem::path(keep) / "interface.png", picture);
  }

  // Clear of the controls; 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153.
  EXPECT_TRUE(Near(At(picture, {160, 10}), {51, 102, 153})) << "the camera's background";
  EXPECT_TRUE(Near(At(picture, {3, 97}), {255, 0, 0})) << "the panel, scaled to a quarter";
  EXPECT_TRUE(Near(At(picture, {103, 50}), {51, 102, 153})) << "just right of the panel";
  EXPECT_TRUE(Near(At(picture, {300, 100}), {0, 255, 0})) << "the picture's top half";
  EXPECT_TRUE(Near(At(picture, {300, 170}), {0, 0, 255})) << "the picture's bottom half";
  // The label's white glyphs lie over the panel's middle.
  int white = 0;
  // The area holds 90 * 40 = 3600 pixels, so asking for more than 100 white ones proves text is
  // there without depending on exact glyph shapes.
  for (int y = 30; y < 70; ++y) {
    for (int x = 5; x < 95; ++x) white += Near(At(picture, {x, y}), {255, 255, 255});
  }
  EXPECT_GT(white, 100);
  // The focused box has its outline.
  EXPECT_FALSE(Near(At(picture, {111, 71}), {0, 0, 0}));
  // The centre stays black, so focus draws a border and does not fill the box.
  EXPECT_TRUE(Near(At(picture, {160, 90}), {0, 0, 0}));
}

}  // namespace
}  // namespace bw::test
