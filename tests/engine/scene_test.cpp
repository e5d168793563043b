/*
 * Checks when the engine calls into components and what the scene can still find at each moment.
 * Many tests give their recorders one shared journal, make a change or run a frame, then compare
 * the calls that came out with an exact list. Take empties the journal as it reads it, so a
 * comparison covers only what happened since the one before. The length passed to Frame matters,
 * because fixed steps come due as 0.02 s build up across frames. Later tests cover cloning,
 * per-scene systems and components that cannot be copied.
 */
#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/engine/recorder.h"

namespace bw::test {
namespace {

class SceneTest : public ::testing::Test {
 protected:
  Journal Take() { return std::exchange(journal, {}); }
  // Recorders are handed its address, so it is declared before the engine and therefore destroyed
  // after it.
  Journal journal;
  Engine engine;
  Scene& scene = engine.CreateScene("test");
};

// The rows form one story: a row starts from the state the previous one left, including leftover
// fixed time. The first frame uses up its 0.02 s. The two 0.01 s frames then add up to one more
// step, so the second of them, with A disabled, owes a FixedUpdate and the first does not.
// Reordering rows or changing a frame length changes what later rows must expect.
TEST_F(SceneTest, LifecycleRunsInOrder) {
  GameObject& object = scene.CreateGameObject("Thing");
  Recorder& a = object.AddComponent<Recorder>(&journal, "A");
  object.AddComponent<Recorder>(&journal, "B");

  // Each row: what happens, then the calls it must produce, in order.
  struct Row {
    const char* what;
    // The lambdas capture by reference and run only when the loop reaches their row, not while the
    // table is built.
    std::function<void()> act;
    Journal expected;
  };
  const Row rows[] = {
      {"first frame (one fixed step owed)",
       [&] { engine.Frame(0.02f); },
       {"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate",
        "A.FixedUpdate", "B.FixedUpdate", "A.OnGUI", "B.OnGUI"}},
      {"frame with no fixed step owed",
       [&] { engine.Frame(0.01f); },
       {"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "A.OnGUI", "B.OnGUI"}},
      {"disabling A", [&] { a.SetEnabled(false); }, {"A.OnDisable"}},
      {"a frame with A disabled",
       [&] { engine.Frame(0.01f); },
       {"B.Update", "B.LateUpdate", "B.FixedUpdate", "B.OnGUI"}},
      {"enabling A again", [&] { a.SetEnabled(true); }, {"A.OnEnable"}},
      {"deactivating the object", [&] { object.SetActive(false); }, {"A.OnDisable", "B.OnDisable"}},
      {"a frame while inactive", [&] { engine.Frame(0.02f); }, {}},
      {"reactivating", [&] { object.SetActive(true); }, {"A.OnEnable", "B.OnEnable"}},
      {"destroying: nothing until the end of the frame, then the goodbyes",
       [&] {
         // Destroy only queues the object, so both recorders still get a normal frame first. 0.001
         // s is too short to make a fixed step due, hence no FixedUpdate in this row.
         scene.Destroy(object);
         engine.Frame(0.001f);
       },
       {"A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate", "A.OnGUI", "B.OnGUI",
        "A.OnDisable", "A.OnDestroy", "B.OnDisable", "B.OnDestroy"}},
  };
  // Drops the Awake and OnEnable calls made while the recorders were added, which the first row
  // does not list.
  Take();
  for (const Row& row : rows) {
    row.act();
    EXPECT_EQ(Take(), row.expected) << row.what;
  }
}

// No frame runs here, so both calls must come from inside AddComponent, and A is fully awake
// before B exists.
TEST_F(SceneTest, CreationCallsAwakeThenOnEnablePerComponent) {
  GameObject& object = scene.CreateGameObject("Thing");
  object.AddComponent<Recorder>(&journal, "A");
  object.AddComponent<Recorder>(&journal, "B");
  EXPECT_EQ(Take(), (Journal{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
}

TEST_F(SceneTest, InactiveObjectsWakeWhenFirstActivated) {
  GameObject& holder = scene.CreateGameObject("Templates");
  holder.SetActive(false);
  GameObject& child = scene.CreateGameObject("Template", &holder.transform());
  child.AddComponent<Recorder>(&journal, "T");
  // This frame uses up a whole fixed step and leaves nothing over, so the 0.01 s frame further
  // down is too short to produce T.FixedUpdate.
  engine.Frame(0.02f);
  EXPECT_TRUE(Take().empty()) << "nothing runs under an inactive parent";
  EXPECT_EQ(scene.Find("Template"), nullptr);

  // The child was never switched off itself; only its parent was. Moving it to the root makes it
  // active, and the postponed Awake runs within SetParent, before another frame.
  child.transform().SetParent(nullptr);
  EXPECT_EQ(Take(), (Journal{"T.Awake", "T.OnEnable"}));
  engine.Frame(0.01f);
  EXPECT_EQ(Take(), (Journal{"T.Start", "T.Update", "T.LateUpdate", "T.OnGUI"}));
}

// Adds a recorder to its object during its first Update.
class Spawner : public Component {
 public:
  explicit Spawner(Journal* j) : journal(j) {}
  void Update() override {
    // Adds to the object while the update loop is running, which the loop has to survive. The flag
    // keeps it to one recorder however many frames follow.
    if (!done) gameObject().AddComponent<Recorder>(journal, "Late");
    done = true;
  }
  Journal* journal;
  bool done = false;
};

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
  scene.CreateGameObject("S").AddComponent<Spawner>(&journal);
  engine.Frame(0.01f);
  EXPECT_EQ(Take(), (Journal{"Late.Awake", "Late.OnEnable"})) << "no late update before Start";
  engine.Frame(0.01f);
  // The second 0.01 s frame completes a 0.02 s fixed step.
  EXPECT_EQ(Take(), (Journal{"Late.Start", "Late.Update", "Late.LateUpdate", "Late.FixedUpdate",
                             "Late.OnGUI"}));
}

TEST_F(SceneTest, DestroyedObjectsStayUntilTheEndOfTheFrame) {
  GameObject& parent = scene.CreateGameObject("Parent");
  parent.tag = "Enemy";
  GameObject& child = scene.CreateGameObject("Child", &parent.transform());
  child.AddComponent<Recorder>(&journal, "C");
  // These handles turn false once their target is destroyed, so the test can ask about it
  // afterwards without touching a dead reference.
  Ref<GameObject> parentRef(parent);
  Ref<Recorder> childComponent(child.GetComponent<Recorder>());

  // Only the parent is passed in, and until the frame ends both objects can still be reached by
  // name, tag and type.
  scene.Destroy(parent);
  EXPECT_TRUE(parentRef);
  EXPECT_EQ(scene.Find("Child"), &child);
  EXPECT_EQ(scene.FindWithTag("Enemy"), &parent);
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>().size(), 1u);

  engine.Frame(0.01f);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childComponent) << "children go with their parent";
  EXPECT_EQ(scene.Find("Parent"), nullptr);
  EXPECT_EQ(scene.Find("Child"), nullptr);
  EXPECT_EQ(scene.FindWithTag("Enemy"), nullptr);
  EXPECT_TRUE(scene.FindObjectsOfType<Recorder>().empty());
  EXPECT_TRUE(scene.AllObjects().empty());
}

TEST_F(SceneTest, DestroyingAComponentLeavesItsObject) {
  GameObject& object = scene.CreateGameObject("Thing");
  Recorder& r = object.AddComponent<Recorder>(&journal, "R");
  Ref<Recorder> ref(r);
  scene.Destroy(r);
  // The component stays attached until the end of the frame, just as a destroyed object stays in
  // the scene.
  EXPECT_EQ(object.GetComponent<Recorder>(), &r);
  engine.Frame(0.01f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(scene.Find("Thing"), &object);
}

TEST_F(SceneTest, DestroyImmediateIsImmediateEvenDuringUpdate) {
  GameObject& victim = scene.CreateGameObject("Victim");
  victim.AddComponent<Recorder>(&journal, "V");
  Ref<GameObject> ref(victim);

  // A component that removes another object in the middle of the update loop.
  class Killer : public Component {
   public:
    explicit Killer(GameObject* v) : victim(v) {}
    void Update() override {
      if (victim) scene().DestroyImmediate(*victim);
      // The pointer dangles after DestroyImmediate, so it is cleared at once; the check above then
      // makes later updates do nothing.
      victim = nullptr;
    }
    GameObject* victim;
  };
  scene.CreateGameObject("Killer").AddComponent<Killer>(&victim);
  Take();
  engine.Frame(0.01f);
  EXPECT_FALSE(ref);
  const Journal j = Take();
  // The victim started and updated before the killer ran (creation order), then it was gone.
  EXPECT_EQ(j.front(), "V.Start");
  // Exactly one OnDestroy: the end-of-frame cleanup must not say goodbye a second time.
  EXPECT_EQ(std::count(j.begin(), j.end(), "V.OnDestroy"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "V.LateUpdate"), 0);
}

class Holder : public Component {
 public:
  Ref<GameObject> icon;
  Ref<GameObject> outside;
  float speed = 1;
  // Runs on the copy. Only icon goes through the map; outside keeps the handle it was copied with.
  void OnCloned(const CloneMap& map) override { icon = map.Remap(icon); }
};

TEST_F(SceneTest, InstantiateCopiesTheHierarchyAndItsFields) {
  GameObject& templates = scene.CreateGameObject("Templates");
  // With the holder inactive, nothing placed below it wakes, so the recorder on the icon stays
  // silent until a copy is made.
  templates.SetActive(false);
  GameObject& slot = scene.CreateGameObject("Slot", &templates.transform());
  slot.tag = "Block";
  slot.SetLayer(8);
  GameObject& icon = scene.CreateGameObject("Icon", &slot.transform());
  icon.transform().SetLocalPosition({0, 2, 0});
  GameObject& elsewhere = scene.CreateGameObject("Elsewhere");
  Holder& h = slot.AddComponent<Holder>();
  h.icon = &icon;
  h.outside = &elsewhere;
  h.speed = 7.5f;
  icon.AddComponent<Recorder>(&journal, "I").value = 42;
  Take();

  // The icon sits 2 above the slot, on the axis of the 90° turn, so the turn does not move it: its
  // copy lands at (10, 2, 0).
  GameObject& copy = scene.Instantiate(slot, {10, 0, 0}, Euler(0, 90, 0));
  EXPECT_EQ(copy.name, "Slot(Clone)");
  EXPECT_EQ(copy.tag, "Block");
  EXPECT_EQ(copy.layer(), 8);
  EXPECT_TRUE(copy.activeInHierarchy()) << "the copy leaves the inactive holder behind";
  ASSERT_EQ(copy.transform().childCount(), 1);
  GameObject& iconCopy = copy.transform().GetChild(0)->gameObject();
  EXPECT_EQ(iconCopy.name, "Icon") << "only the copied root is renamed";
  EXPECT_NE(&iconCopy, &icon);
  const Vec3 p = iconCopy.transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);

  Holder* hc = copy.GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  EXPECT_NE(hc, &h);
  EXPECT_EQ(hc->speed, 7.5f);
  EXPECT_EQ(hc->icon.get(), &iconCopy) << "handles inside the copy point at the copies";
  EXPECT_EQ(hc->outside.get(), &elsewhere) << "handles outside stay";
  EXPECT_EQ(iconCopy.GetComponent<Recorder>()->value, 42);
  EXPECT_EQ(Take(), (Journal{"I.Awake", "I.OnEnable"})) << "the copy wakes; the original does not";

  // Given a component, Instantiate clones the whole object and returns the matching component on
  // the clone.
  Holder* hc2 = scene.Instantiate(h, {0, 0, 0}, Quat(1, 0, 0, 0));
  ASSERT_NE(hc2, nullptr);
  EXPECT_EQ(hc2->gameObject().name, "Slot(Clone)");
  EXPECT_NE(hc2, hc);
}

TEST_F(SceneTest, FindSeesOnlyActiveObjects) {
  GameObject& a = scene.CreateGameObject("A");
  a.tag = "Player";
  GameObject& b = scene.CreateGameObject("B");
  b.tag = "Player";
  EXPECT_EQ(scene.FindGameObjectsWithTag("Player").size(), 2u);
  // A comes first and has the same tag, so FindWithTag must skip it and return B.
  a.SetActive(false);
  EXPECT_EQ(scene.Find("A"), nullptr);
  EXPECT_EQ(scene.FindWithTag("Player"), &b);
  EXPECT_EQ(scene.FindGameObjectsWithTag("Player").size(), 1u);
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// Keeps the set of enabled recorders, as a physics world keeps its colliders.
class Tracker : public SceneSystem {
 public:
  // The system is built for a scene, but this one needs nothing from it.
  explicit Tracker(Scene&) {}
  void OnComponentEnabled(Component& c) override {
    if (dynamic_cast<Recorder*>(&c)) ++live;
  }
  void OnComponentDisabled(Component& c) override {
    if (dynamic_cast<Recorder*>(&c)) --live;
  }
  int live = 0;
};

TEST(SceneSystemTest, HearsOfComponentsComingAndGoing) {
  Engine engine;
  Scene& scene = engine.CreateScene("test");
  Journal journal;
  // The first call creates the system. It has to exist before the recorders are added, or it would
  // miss their enabling and the count would start too low.
  Tracker& tracker = scene.System<Tracker>();
  EXPECT_EQ(&scene.System<Tracker>(), &tracker) << "one per scene";
  GameObject& a = scene.CreateGameObject("A");
  Recorder& r = a.AddComponent<Recorder>(&journal, "R");
  a.AddComponent<Recorder>(&journal, "S");
  EXPECT_EQ(tracker.live, 2);
  r.SetEnabled(false);
  EXPECT_EQ(tracker.live, 1);
  // R is already disabled, so only S is reported and the count goes from 1 to 0. Reporting R again
  // would take it to -1.
  a.SetActive(false);
  EXPECT_EQ(tracker.live, 0);
  a.SetActive(true);
  EXPECT_EQ(tracker.live, 1) << "R is still disabled";
  scene.Destroy(a);
  // Destroying the object must report S as disabled too, or the system would keep counting a
  // component that is gone.
  engine.Frame(0.01f);
  EXPECT_EQ(tracker.live, 0);
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// Holds something that cannot be copied, so the engine cannot copy the component either.
class Unique : public Component {
 public:
  // A unique_ptr member deletes the implicit copy constructor, which is what makes this component
  // impossible to copy.
  std::unique_ptr<int> value = std::make_unique<int>(1);
};

TEST(SceneCopyTest, AComponentThatCannotBeCopiedIsLeftOutAndReported) {
  Engine engine;
  Scene& scene = engine.CreateScene("test");
  LogCapture log;
  GameObject& original = scene.CreateGameObject("Thing");
  Unique& unique = original.AddComponent<Unique>();
  original.AddComponent<Holder>().speed = 3;
  // Null means only that the requested component has no counterpart. The object itself is still
  // cloned, so the loop below looks it up by name.
  EXPECT_EQ(scene.Instantiate(unique, {0, 0, 0}, Quat(1, 0, 0, 0)), nullptr);
  GameObject* copy = nullptr;
  for (GameObject* o : scene.AllObjects()) {
    if (o->name == "Thing(Clone)") copy = o;
  }
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Unique>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Holder>()->speed, 3) << "the rest is copied";
  EXPECT_TRUE(log.Contains("cannot be copied"));
}

}  // namespace
}  // namespace bw::test
