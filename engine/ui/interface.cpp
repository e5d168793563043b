/*
 * Runs the interface's share of a frame in two halves around OnGUI. OnInterfaceBegin reads the
 * pointer, collects the controls under the canvases, applies presses, clicks and typing, then
 * draws the retained tree; OnInterfaceEnd adds the frame-time figure and renders. Retained
 * elements go to ImGui's background list and immediate-mode drawing to its foreground list, which
 * puts the latter on top. CollectHits and DrawTree walk the objects in the same order, so the hit
 * test can search backwards for the topmost control.
 */
#include "engine/ui/interface.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include "engine/core/display.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/ui/draw_helpers.h"
#include "engine/ui/ui_registry.h"

namespace bw {

namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Glyphs are rasterised once at this size and scaled for every other size.
constexpr float kFontPixels = 32.0f;

// Only the presence of the component counts. A control that is not interactable still takes the
// press rather than letting it through to what lies beneath.
bool Handles(const GameObject& o) {
  return o.GetComponent<Button>() || o.GetComponent<InputField>() || o.GetComponent<Toggle>();
}

bool IsControl(const GameObject& o) {
  const Image* image = o.GetComponent<Image>();
  return (image && image->enabled() && image->raycastTarget) || Handles(o);
}

// A press on a part of a control (a button's icon, a box's text) belongs to the control; a
// picture that is part of none just blocks what lies under it.
GameObject* Owner(GameObject* hit) {
  // The nearest handler going upwards wins. The walk ends at a canvas, so a picture in a nested
  // canvas is not credited to a control outside that canvas.
  for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent()) {
    if (Handles(t->gameObject())) return &t->gameObject();
    if (t->gameObject().GetComponent<Canvas>()) break;
  }
  return hit;
}

}  // namespace

Interface* Interface::current_ = nullptr;

// Picks up the canvases that are already active; later changes arrive through OnComponentEnabled
// and OnComponentDisabled.
UiRegistry::UiRegistry(Scene& scene) {
  for (Canvas* c : scene.FindObjectsOfType<Canvas>()) {
    if (c->isActiveAndEnabled()) canvases_.Add(c);
  }
}

Interface::Interface(Engine& engine, RenderBackend& backend)
    : engine_(engine), backend_(backend), gl_(backend.hasGraphics()) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files to the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  if (std::filesystem::exists(kFontPath)) {
    font_ = io.Fonts->AddFontFromFileTTF(kFontPath, kFontPixels);
  }
  if (!font_) {
    Log::Warning(std::string("Interface font not found at ") + kFontPath +
                 "; using the built-in one");
    font_ = io.Fonts->AddFontDefault();
  }
  if (gl_ && !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    Log::Warning("The interface cannot draw through OpenGL; it will not show");
    // From here on the object behaves as if the back-end had no graphics: the atlas is built
    // below, and the later GL calls are skipped.
    gl_ = false;
  }
  if (!gl_) {
    // Without a renderer the atlas is still needed for laying out text.
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  }
  engine_.AddFrameListener(this);
}

Interface::~Interface() {
  // Leave the frame first, so no callback arrives during teardown. The GL back-end keeps its data
  // in the ImGui context and must shut down before that context goes.
  engine_.RemoveFrameListener(this);
  if (gl_) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext();
}

Vec2 Interface::screenSize() const {
  // Read afresh: a scripted click may ask for a place before the first frame is drawn.
  if (const Display* d = engine_.FindService<Display>()) {
    return {static_cast<float>(d->width()), static_cast<float>(d->height())};
  }
  return {1280, 720};
}

ImDrawList& Interface::overlay() const { return *ImGui::GetForegroundDrawList(); }

float Interface::ScaleOf(const GameObject& object) const {
  const Canvas* canvas = object.GetComponentInParent<Canvas>();
  return canvas ? canvas->ScaleFor(screenSize()) : 1.0f;
}

// Climbs to the canvas, or to an object without a parent, which covers the whole screen, and
// applies each UiRect on the way back down. An object without a UiRect takes its parent's
// rectangle. With the default UiRect, a 1280 by 720 parent and scale 1, the result runs from (560,
// 340) to (720, 380). DrawTree repeats this arithmetic; the two must agree, or clicks miss what is
// shown.
ScreenRect Interface::RectOf(const GameObject& object) const {
  const Transform* parent = object.transform().parent();
  if (object.GetComponent<Canvas>() || !parent) return {{0, 0}, screenSize()};
  const ScreenRect outer = RectOf(parent->gameObject());
  const UiRect* r = object.GetComponent<UiRect>();
  if (!r) return outer;
  const float scale = ScaleOf(object);
  const Vec2 size = outer.size();
  return {outer.min + r->anchorMin * size + r->offsetMin * scale,
          outer.min + r->anchorMax * size + r->offsetMax * scale};
}

std::optional<Vec2> Interface::Locate(std::string_view objectName) const {
  Scene* scene = engine_.activeScene();
  GameObject* o = scene ? scene->Find(objectName) : nullptr;
  // Objects outside any canvas have no place on screen, so they are treated like a name that was
  // not found.
  if (!o || !o->GetComponentInParent<Canvas>()) return std::nullopt;
  return RectOf(*o).center();
}

std::vector<GameObject*> Interface::Canvases(Scene& scene) const {
  std::vector<Canvas*> canvases = scene.System<UiRegistry>().canvases();
  // Sorts a copy, leaving the registry's list alone. The sort is stable so that canvases of equal
  // order keep their relative places and do not swap between drawing and hit testing.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  std::vector<GameObject*> roots;
  for (Canvas* c : canvases) roots.push_back(&c->gameObject());
  return roots;
}

void Interface::OnInterfaceBegin(Scene& scene) {
  screen_ = screenSize();
  input_ = engine_.FindService<Input>();
  const float dt = engine_.time().unscaledDeltaTime();
  // The first frame sets the figure, and each later one moves it a tenth of the way: from 16 ms, a
  // frame of 26 ms gives 17.
  frameMs_ = frameMs_ == 0 ? dt * 1000 : frameMs_ + (dt * 1000 - frameMs_) * 0.1f;
  if (input_ && input_->GetKeyDown(KeyCode::F3)) showFrameTime = !showFrameTime;

  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {screen_.x, screen_.y};
  // ImGui requires a positive time step, and dt may be zero.
  io.DeltaTime = std::max(dt, 1e-4f);
  if (gl_) ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  current_ = this;

  ReadPointer();
  std::vector<Hit> hits;
  for (GameObject* root : Canvases(scene)) CollectHits(*root, hits);
  HandlePointer(hits);
  HandleTyping();
  // Laid out again: a click may have shown or hidden parts of the interface.
  for (GameObject* root : Canvases(scene)) {
    if (root->activeInHierarchy()) DrawTree(*root, {{0, 0}, screen_}, ScaleOf(*root));
  }
}

void Interface::OnInterfaceEnd(Scene&) {
  // Drawn after OnGUI so that it lies over everything on the overlay, and before Render, which
  // closes the draw lists.
  if (showFrameTime) DrawFrameTime();
  current_ = nullptr;
  // Needed without GL too, since it ends the frame that NewFrame began.
  ImGui::Render();
  if (gl_) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Interface::ReadPointer() {
  // The press position alone outlives the frame: the release may come many frames later, and
  // Gui::Button compares against it.
  const Vec2 before = pointer_.pressedAt;
  pointer_ = {};
  pointer_.pressedAt = before;
  if (!input_) return;
  if (input_->touchCount() > 0) {
    // On a touch screen the first finger is the pointer.
    const Touch& t = input_->GetTouch(0);
    pointer_.position = t.position;
    pointer_.down = t.phase == TouchPhase::Began;
    pointer_.up = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    pointer_.held = !pointer_.up;
  } else {
    pointer_.position = input_->mousePosition();
    pointer_.down = input_->GetMouseButtonDown(0);
    pointer_.held = input_->GetMouseButton(0);
    pointer_.up = input_->GetMouseButtonUp(0);
  }
  if (pointer_.down) pointer_.pressedAt = pointer_.position;
}

void Interface::CollectHits(GameObject& object, std::vector<Hit>& hits) const {
  if (!object.activeInHierarchy()) return;
  // A parent is added before its children, so the backward search in HandlePointer meets the
  // children first.
  if (IsControl(object)) hits.push_back({RectOf(object), &object});
  for (Transform* child : object.transform().children()) {
    // A nested canvas that is in play is a root of its own in Canvases; entering it here would
    // collect its controls twice.
    if (!child->gameObject().GetComponent<Canvas>()) CollectHits(child->gameObject(), hits);
  }
}

void Interface::HandlePointer(const std::vector<Hit>& hits) {
  GameObject* over = nullptr;
  // Drawn last is on top.
  for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
    if (it->rect.Contains(pointer_.position)) {
      over = it->object;
      break;
    }
  }
  over = Owner(over);
  hovered_ = over;
  if (pointer_.down) {
    pressed_ = over;
    InputField* field = over ? over->GetComponent<InputField>() : nullptr;
    // Pressing the field that already has focus does not end its edit.
    if (focused_ && focused_.get() != field) focused_->EndEdit();
    focused_ = field && field->interactable ? field : nullptr;
    if (focused_) focused_->Focus();
    // Any press takes the keyboard from an immediate-mode field; Gui::TextField claims it again
    // later in the frame if the press was on it.
    focusedField.reset();
  }
  if (pointer_.up) {
    GameObject* target = pressed_.get();
    pressed_.reset();
    // Both sides went through Owner, so pressing a button's icon and releasing on its label still
    // counts as a click, while releasing over another control does not.
    if (!target || target != over) return;
    // The operation may hide or destroy the control; nothing of it is touched afterwards.
    if (Button* button = target->GetComponent<Button>(); button && button->isActiveAndEnabled()) {
      button->Click();
    } else if (Toggle* toggle = target->GetComponent<Toggle>();
               toggle && toggle->isActiveAndEnabled() && toggle->interactable) {
      // SetIsOn does not look at interactable, so the condition above does; Button::Click makes
      // that check itself.
      toggle->SetIsOn(!toggle->isOn());
    }
  }
}

void Interface::HandleTyping() {
  if (!focused_) return;
  InputField& field = *focused_;
  // A field hidden or disabled while it had focus gives it up here, and its onEndEdit listener
  // still hears of it.
  if (!field.isActiveAndEnabled()) {
    field.EndEdit();
    focused_.reset();
    return;
  }
  if (!input_) return;
  field.Type(input_->inputString());
  if (input_->GetKeyDown(KeyCode::Backspace)) field.Backspace();
  if (input_->GetKeyDown(KeyCode::Return)) {
    // Focus is dropped before the callback, so nothing here is touched after onEndEdit has run.
    // Text typed in the same frame is already in the field by then.
    focused_.reset();
    field.EndEdit();
  }
}

// Takes the parent's finished rectangle instead of climbing for it as RectOf does. One scale
// serves the whole walk because nested canvases are left out and drawn as their own roots.
void Interface::DrawTree(GameObject& object, const ScreenRect& parent, float scale) const {
  if (!object.activeInHierarchy()) return;
  const UiRect* r = object.GetComponent<UiRect>();
  ScreenRect rect = parent;
  if (r && !object.GetComponent<Canvas>()) {
    const Vec2 size = parent.size();
    rect = {parent.min + r->anchorMin * size + r->offsetMin * scale,
            parent.min + r->anchorMax * size + r->offsetMax * scale};
  }
  ImDrawList& list = *ImGui::GetBackgroundDrawList();
  if (const Image* image = object.GetComponent<Image>(); image && image->enabled()) {
    Color tint = image->color;
    if (const Button* b = object.GetComponent<Button>(); b && b->interactable) {
      // The pressed tint wins over the highlight, and stays until release even if the pointer
      // slides off. Tints multiply: a channel of 0.5 under a pressed tint of 0.78 becomes 0.39.
      const Color k = pressed_ == &object   ? b->pressedTint
                      : hovered_ == &object ? b->highlightedTint
                                            : Color::White();
      tint = {tint.r * k.r, tint.g * k.g, tint.b * k.b, tint.a * k.a};
    }
    DrawPicture(list, rect, tint, backend_.InterfaceTexture(image->sprite),
                image->sprite != nullptr);
  }
  if (const Text* text = object.GetComponent<Text>(); text && text->enabled()) {
    DrawText(list, font_, rect, text->text, text->fontSize * scale, text->color, text->alignment);
  }
  // The box being typed into shows it.
  if (focused_ && &focused_->gameObject() == &object) {
    DrawOutline(list, rect, {0.25f, 0.55f, 0.95f, 1}, std::max(2.0f, 3 * scale));
  }
  for (Transform* child : object.transform().children()) {
    if (!child->gameObject().GetComponent<Canvas>()) DrawTree(child->gameObject(), rect, scale);
  }
}

void Interface::DrawFrameTime() {
  const float ms = frameMs_;
  // Rounds to tenths in whole numbers: 16.67 ms becomes 167, shown as 16.7 with 60 fps. A figure
  // of zero shows 0 fps instead of dividing by it.
  const std::string label = std::to_string(static_cast<int>(ms * 10 + 0.5f) / 10) + "." +
                            std::to_string(static_cast<int>(ms * 10 + 0.5f) % 10) + " ms  (" +
                            std::to_string(ms > 0 ? static_cast<int>(1000.0f / ms + 0.5f) : 0) +
                            " fps)";
  const ScreenRect box{{4, 4}, {224, 36}};
  ImDrawList& list = overlay();
  DrawPicture(list, box, {0, 0, 0, 0.55f}, nullptr, false);
  DrawText(list, font_, box, label, 22, Color::White(), TextAnchor::MiddleCenter);
}

}  // namespace bw
