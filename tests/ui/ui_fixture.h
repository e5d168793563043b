#pragma once
// An engine with input, a display and the interface over the null back-end, a canvas to put
// controls on, and a script whose clicks find controls by name.

#include <gtest/gtest.h>

#include "engine/core/display.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/null_backend.h"
#include "engine/ui/interface.h"

namespace bw::test {

class UiTest : public ::testing::Test {
 protected:
  UiTest()
      : display(engine.SetService(std::make_unique<Display>(1280, 720))),
        input(engine.SetService(std::make_unique<Input>())),
        ui(engine, backend),
        scene(engine.CreateScene("t")),
        canvas(scene.CreateGameObject("Canvas")) {
    engine.AddFrameListener(&input);
    canvas.AddComponent<Canvas>();
    script.SetLocator([this](std::string_view name) { return ui.Locate(name); });
    input.SetScript(&script);
  }
  ~UiTest() override { engine.RemoveFrameListener(&input); }

  // A control centred at `at` (reference pixels from the canvas's top-left corner).
  GameObject& Control(std::string name, Vec2 at, Vec2 size = {160, 40},
                      Transform* parent = nullptr) {
    GameObject& o = scene.CreateGameObject(std::move(name), parent ? parent : &canvas.transform());
    o.AddComponent<UiRect>().Place({0, 0}, at, size);
    o.AddComponent<Image>();
    return o;
  }
  GameObject& Label(std::string name, Transform& parent) {
    GameObject& o = scene.CreateGameObject(std::move(name), &parent);
    o.AddComponent<UiRect>().Fill();
    o.AddComponent<Text>();
    return o;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(0.02f);
  }

  Engine engine;
  Display& display;
  Input& input;
  NullBackend backend;
  Interface ui;
  Scene& scene;
  GameObject& canvas;
  ScriptedInput script;
};

}  // namespace bw::test
