/*
 * Puts together a lit demo scene and the interface that controls it. BuildSandboxScene makes the
 * camera, sun, ground, turning cubes and instanced row, collecting a pointer to each Spinner on
 * the way. It hands these to BuildInterface at the end, whose button flips their shared on/off
 * state. After that the small components here do the work of each frame, while meshes and
 * materials are shared between objects.
 */
#include "scenes/sandbox_scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/components/primitives.h"
#include "engine/core/components/rendering.h"
#include "engine/core/engine.h"
#include "engine/core/graphics.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/elements.h"

namespace bw {

namespace {

// Turns its object about the vertical axis at a rate independent of the frame rate: 30 degrees a
// second over a 0.02 second frame is 0.6 degrees. Clearing the flag holds the current angle, so
// turning resumes from there.
class Spinner : public Component {
 public:
  float degreesPerSecond = 30.0f;
  bool spinning = true;
  void Update() override {
    if (spinning) transform().Rotate({0, degreesPerSecond * time().deltaTime(), 0});
  }
};

// The arrow keys (or WASD) swing the camera round the middle of the scene.
class OrbitCamera : public Component {
 public:
  Vec3 target{0, 0.5f, 0};
  float degreesPerSecond = 60.0f;
  void Update() override {
    // The service may be absent, in which case the camera simply stays where it is.
    const Input* input = engine().FindService<Input>();
    if (!input) return;
    const float turn = input->GetAxis("Horizontal") * degreesPerSecond * time().deltaTime();
    // Move first, then aim: the look direction depends on the position just reached.
    transform().RotateAround(target, axis::kUp, -turn);
    transform().LookAt(target);
  }
};

// A row of small cubes drawn as one instanced batch, issued again every frame.
class InstancedRow : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  std::vector<Mat4> matrices;
  void Update() override { scene().System<Graphics>().DrawMeshInstanced(mesh, material, matrices); }
};

// Paints a 16 by 16 checkerboard of squares that are cell pixels wide. With a cell of 4, pixel (5,
// 2) falls in square 1 + 0 = 1, which is odd and so dark. The cell must not be 0, as it is a
// divisor.
std::shared_ptr<Texture> Checker(Color light, Color dark, int cell) {
  constexpr int kSize = 16;
  std::vector<uint8_t> pixels;
  pixels.reserve(kSize * kSize * 4);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const Color& c = ((x / cell) + (y / cell)) % 2 == 0 ? light : dark;
      // Alpha is forced to opaque. Channels must lie in 0 to 1, because the byte cast doesn't
      // clamp; 0.35 becomes 89.
      for (float channel : {c.r, c.g, c.b, 1.0f})
        pixels.push_back(static_cast<uint8_t>(channel * 255));
    }
  }
  auto texture = std::make_shared<Texture>();
  texture->name = "Checker";
  texture->SetPixels(kSize, kSize, std::move(pixels));
  return texture;
}

std::shared_ptr<Material> Textured(std::shared_ptr<Texture> texture) {
  auto material = std::make_shared<Material>();
  // The name has to be read before the next line moves the texture away.
  material->name = texture->name;
  material->mainTexture = std::move(texture);
  return material;
}

GameObject& Element(Scene& scene, std::string name, Transform& parent, Vec2 anchor, Vec2 at,
                    Vec2 size) {
  GameObject& o = scene.CreateGameObject(std::move(name), &parent);
  o.AddComponent<UiRect>().Place(anchor, at, size);
  return o;
}

// The text goes on a child object of its own, leaving the parent free to carry an image. The
// returned reference lets callers set the alignment or change the caption later.
Text& Label(Scene& scene, Transform& parent, std::string text, float size, Color color) {
  GameObject& o = scene.CreateGameObject("Text", &parent);
  o.AddComponent<UiRect>().Fill(6);
  Text& t = o.AddComponent<Text>();
  t.text = std::move(text);
  t.fontSize = size;
  t.color = color;
  return t;
}

void BuildInterface(Scene& scene, std::vector<Spinner*> spinners) {
  GameObject& canvas = scene.CreateGameObject("Canvas");
  canvas.AddComponent<Canvas>();
  Transform& root = canvas.transform();

  GameObject& title = Element(scene, "Title", root, {0.5f, 0}, {0, 34}, {360, 52});
  title.AddComponent<Image>().color = {0, 0, 0, 0.45f};
  Label(scene, title.transform(), "Blockwild sandbox", 28, Color::White());

  GameObject& button = Element(scene, "ButtonSpin", root, {0, 1}, {110, -50}, {200, 64});
  button.AddComponent<Image>().color = {0.95f, 0.85f, 0.45f, 1};
  Text& caption = Label(scene, button.transform(), "Stop", 26, Color::Black());
  // The pointer list is copied into the handler because the caller's vector is gone by the time of
  // a click. The caption is held by reference and the spinners by pointer, so these components
  // must outlive the button.
  button.AddComponent<Button>().onClick = [spinners, &caption] {
    for (Spinner* s : spinners) s->spinning = !s->spinning;
    // The first spinner speaks for all, since they start alike and are flipped together. The list
    // must not be empty.
    caption.text = spinners.front()->spinning ? "Stop" : "Spin";
  };

  GameObject& box = Element(scene, "InputName", root, {0, 1}, {380, -50}, {320, 64});
  box.AddComponent<Image>().color = {1, 1, 1, 0.9f};
  box.AddComponent<InputField>();
  Label(scene, box.transform(), "", 24, Color::Black()).alignment = TextAnchor::MiddleLeft;
  GameObject& placeholder = scene.CreateGameObject("Placeholder", &box.transform());
  placeholder.AddComponent<UiRect>().Fill(8);
  Text& hint = placeholder.AddComponent<Text>();
  hint.text = "Type a name...";
  hint.color = {0.4f, 0.4f, 0.4f, 1};
  hint.alignment = TextAnchor::MiddleLeft;

  GameObject& keys = Element(scene, "Keys", root, {1, 0}, {-190, 30}, {360, 40});
  Label(scene, keys.transform(), "Arrows: turn   F3: frame time", 20, Color::White()).alignment =
      TextAnchor::MiddleRight;
}

}  // namespace

void BuildSandboxScene(Scene& scene) {
  GameObject& camera = scene.CreateGameObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().SetPosition({0, 2.5f, -6});
  camera.transform().LookAt(Vec3{0, 0.5f, 0});
  camera.AddComponent<Camera>().backgroundColor = Color(0.36f, 0.58f, 0.86f);
  camera.AddComponent<OrbitCamera>();

  GameObject& sun = scene.CreateGameObject("Directional Light");
  sun.transform().SetRotation(Euler(50, -30, 0));
  sun.AddComponent<Light>().intensity = 1.0f;
  scene.ambient = {{0.45f, 0.52f, 0.62f, 1}, {0.34f, 0.36f, 0.38f, 1}, {0.16f, 0.15f, 0.14f, 1}, 1};

  auto cube = MakeCubeMesh();
  auto crate = Textured(Checker({0.90f, 0.75f, 0.47f}, {0.35f, 0.55f, 0.24f}, 4));
  auto grass = Textured(Checker({0.42f, 0.62f, 0.28f}, {0.36f, 0.55f, 0.24f}, 2));

  GameObject& ground = scene.CreateGameObject("Ground");
  // For a unit cube, a thickness of 0.2 centred at -0.1 puts the upper face at y = 0, where the
  // cubes centred at 0.5 rest.
  ground.transform().SetPosition({0, -0.1f, 0});
  ground.transform().SetLocalScale({14, 0.2f, 14});
  ground.AddComponent<MeshFilter>().mesh = cube;
  ground.AddComponent<MeshRenderer>().material = grass;

  std::vector<Spinner*> spinners;
  const Vec3 places[] = {{-2, 0.5f, 0}, {0, 0.5f, 0}, {2, 0.5f, 0}, {0, 1.5f, 0}};
  for (const Vec3& p : places) {
    GameObject& box = scene.CreateGameObject("Cube");
    box.transform().SetPosition(p);
    box.AddComponent<MeshFilter>().mesh = cube;
    box.AddComponent<MeshRenderer>().material = crate;
    Spinner& spinner = box.AddComponent<Spinner>();
    // Gives each cube its own speed from its place: 2.5, 32.5 and 62.5 degrees a second from left
    // to right, and 57.5 for the upper one.
    spinner.degreesPerSecond = 20.0f + 15.0f * p.x + 25.0f * p.y;
    spinners.push_back(&spinner);
  }

  InstancedRow& row = scene.CreateGameObject("Instanced Row").AddComponent<InstancedRow>();
  row.mesh = cube;
  row.material = Textured(Checker({0.85f, 0.85f, 0.88f}, {0.55f, 0.56f, 0.60f}, 8));
  for (int i = 0; i < 11; ++i) {
    // The translation is the outer transform, so the scale below shrinks each cube but not the
    // spacing: centres run from x = -5 to 5 in steps of 1. A height of 0.2 is half the scaled
    // size.
    Mat4 m = glm::translate(Mat4(1.0f), Vec3(-5 + i, 0.2f, 3));
    row.matrices.push_back(glm::scale(m, Vec3(0.4f)));
  }

  BuildInterface(scene, spinners);
}

}  // namespace bw
