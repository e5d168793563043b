#pragma once
// Draws the interface over the 3D picture: the retained elements under every canvas in play,
// then whatever components draw in OnGUI. Pointer presses, clicks, focus and typing are handled
// here from the engine's Input, so that scripted input works the controls as a player would.

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/render/render_backend.h"
#include "engine/ui/elements.h"

struct ImFont;
struct ImDrawList;

namespace bw {

class Input;
class UiRegistry;

class Interface : public FrameListener {
 public:
  // Joins the engine's frame until destroyed. With a back-end that has graphics the interface
  // is drawn through GL; without, it is laid out and its controls work, and nothing shows.
  Interface(Engine& engine, RenderBackend& backend);
  ~Interface() override;
  Interface(const Interface&) = delete;
  Interface& operator=(const Interface&) = delete;

  void OnInterfaceBegin(Scene& scene) override;
  void OnInterfaceEnd(Scene& scene) override;

  // The on-screen rectangle of an object, from its own and its parents' UiRect.
  ScreenRect RectOf(const GameObject& object) const;
  // The centre of the active control of that name in the active scene, for scripted clicks.
  std::optional<Vec2> Locate(std::string_view objectName) const;

  // The interface drawing this frame, between OnInterfaceBegin and OnInterfaceEnd; else null.
  static Interface* current() { return current_; }
  Vec2 screenSize() const;
  ImDrawList& overlay() const;
  ImFont* font() const { return font_; }
  // The pointer this frame: where it is, whether it went down or up, where the press began.
  struct Pointer {
    Vec2 position{-1, -1};
    Vec2 pressedAt{-1, -1};
    bool down = false, held = false, up = false;
  };
  const Pointer& pointer() const { return pointer_; }
  const Input* input() const { return input_; }
  // The immediate-mode text field being typed into, by its rectangle.
  std::optional<ScreenRect> focusedField;

  // F3 toggles a frame-time figure in the top-left corner.
  bool showFrameTime = false;
  float frameMilliseconds() const { return frameMs_; }

 private:
  struct Hit {
    ScreenRect rect;
    GameObject* object;
  };
  void ReadPointer();
  void CollectHits(GameObject& object, std::vector<Hit>& hits) const;
  void HandlePointer(const std::vector<Hit>& hits);
  void HandleTyping();
  void DrawTree(GameObject& object, const ScreenRect& parent, float scale) const;
  void DrawFrameTime();
  float ScaleOf(const GameObject& object) const;
  std::vector<GameObject*> Canvases(Scene& scene) const;

  Engine& engine_;
  RenderBackend& backend_;
  bool gl_ = false;
  ImFont* font_ = nullptr;
  Vec2 screen_{1280, 720};  // this frame's, for drawing
  const Input* input_ = nullptr;
  Pointer pointer_;
  Ref<GameObject> pressed_, hovered_;
  Ref<InputField> focused_;
  float frameMs_ = 0;
  static Interface* current_;
};

}  // namespace bw
