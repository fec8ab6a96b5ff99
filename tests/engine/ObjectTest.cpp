/*
 * Checks how the engine runs its objects, from hook order, delayed destruction, handles and
 * templates to coroutines, scene loads, transforms and component searches. Many of the tests give
 * probe components a tag, drive frames by hand and compare the "tag.hook" strings the hooks have
 * left in the fixture's list. The hooks reach that list through one file-wide pointer, which the
 * fixture sets after the engine's own set-up and clears before its tear-down. Because hooks append
 * as they run, the point where a test clears the list decides which hooks its next comparison
 * covers.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/async/Waits.h"
#include "engine/core/Templates.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Null outside a test's body. Probe checks for that before writing, while StartsOnly and Hookless
// write straight through it, so their hooks must run between SetUp and TearDown.
std::vector<std::string>* trace = nullptr;

class Probe : public Behaviour {
 public:
  // Read afresh by each hook. On an active object AddComponent runs Awake and OnEnable before it
  // returns, so a tag set on the returned pointer shows from the next hook on, and those first two
  // are recorded under "p".
  std::string tag = "p";
  int updates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  // Joins the tag and the hook with a dot, as in "p.Awake". The delayed destroy test cuts the tag
  // off again at the first dot, so a tag there must hold none.
  void Note(const char* hook) {
    if (trace) trace->push_back(tag + "." + hook);
  }
};

// Parts of many kinds and an interface, for the component searches.
template <int N>
class Part : public Component {};
class Surface {
 public:
  virtual ~Surface() = default;
};
// Surface is not a Component and is the second base here, so a search for it has to cast each
// candidate and return an adjusted pointer. The number 99 lies outside the 0 to 60 that the search
// test adds directly, which leaves Plated as the sole match for Part<99>.
class Plated final : public Part<99>, public Surface {};

class ObjectTest : public testing_support::EngineTest {
 protected:
  // The pointer is set last, so hooks run by the base set-up would leave nothing in the list.
  void SetUp() override {
    EngineTest::SetUp();
    trace = &calls;
  }
  // Cleared before the base tear-down, so probe hooks fired from there record nothing, and no
  // pointer to this fixture's list outlives it.
  void TearDown() override {
    trace = nullptr;
    EngineTest::TearDown();
  }
  std::vector<std::string> calls;
};

TEST_F(ObjectTest, HooksRunInTheEngineOrder) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Probe>();
  // Waking is immediate, while Start waits for the next frame.
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
  calls.clear();
  // Both switches act at once, and neither Awake nor Start comes a second time.
  go->SetActive(false);
  go->SetActive(true);
  Object::Destroy(go);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"})) << "destroy hooks wait for the frame's end";
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"})) << "a destroyed object gets no update";
}

// Adds a probe to its own object during its first update.
class Spawner : public Behaviour {
 protected:
  // The flag is set before the probe is added, so a single probe is made however many frames
  // follow. Its Awake and OnEnable are recorded as "p", before the tag becomes "late".
  void Update() override {
    if (spawned_) return;
    spawned_ = true;
    GetGameObject().AddComponent<Probe>()->tag = "late";
  }

 private:
  bool spawned_ = false;
};

// The frame keeps lists of what it walks; they must follow creation order as
// components come, go, start late and turn out to have no hook of their own.
TEST_F(ObjectTest, TheFrameWalksFollowCreationOrderAsComponentsComeAndGo) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Probe>()->tag = "first";
  go->AddComponent<Spawner>();
  // Created between the spawner and the third probe. That place has to hold later, although this
  // probe starts after both "third" and "late".
  Probe* waiting = go->AddComponent<Probe>();
  waiting->tag = "waiting";
  // It is already awake, so this brings OnDisable now and holds back Start until it is enabled
  // again.
  waiting->SetEnabled(false);
  Probe* third = go->AddComponent<Probe>();
  third->tag = "third";
  Frame();
  // Drops the wake hooks and the whole first frame, including the late probe's Awake and OnEnable.
  calls.clear();
  Frame();
  // Hooks run in rounds over all components: the starts, then every Update, then every LateUpdate.
  EXPECT_EQ(calls, (std::vector<std::string>{"late.Start", "first.Update", "third.Update", "late.Update",
                                             "first.LateUpdate", "third.LateUpdate", "late.LateUpdate"}))
      << "a component added during an update starts in the next frame, after the others";
  calls.clear();
  waiting->SetEnabled(true);
  // Destroyed before the frame, so "third" is missing from both update rounds and gives just its
  // two closing hooks at the end.
  Object::Destroy(third);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"waiting.OnEnable", "waiting.Start", "first.Update", "waiting.Update",
                                             "late.Update", "first.LateUpdate", "waiting.LateUpdate",
                                             "late.LateUpdate", "third.OnDisable", "third.OnDestroy"}))
      << "a component enabled late starts then, in its creation place";
}

// The frame's walks are chosen by each component's class: hooks it inherits
// are its own, and one with no Start nor per-frame hook (left out of them all)
// still wakes and is destroyed with its object.
class Inherits : public Probe {};
// Has no wake or destroy hook, so one line from Start is all it ever records.
class StartsOnly : public Component {
 protected:
  void Start() override { trace->push_back("startsOnly.Start"); }
};
class Hookless : public Component {
 protected:
  void Awake() override { trace->push_back("hookless.Awake"); }
  void OnDestroy() override { trace->push_back("hookless.OnDestroy"); }
};

TEST_F(ObjectTest, AComponentIsWalkedForEveryHookItsClassHasItsOwnOrInherits) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);  // they wake once tagged
  go->AddComponent<Inherits>()->tag = "inherited";
  go->AddComponent<StartsOnly>();
  go->AddComponent<Hookless>();
  // Waking goes component by component, with Awake and OnEnable of one before Awake of the next.
  // The later destroy closes them in the same way, so "inherited" finishes both its hooks before
  // "hookless" begins.
  go->SetActive(true);
  Frame();
  Object::Destroy(go);
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"inherited.Awake", "inherited.OnEnable", "hookless.Awake",
                                             "inherited.Start", "startsOnly.Start", "inherited.Update",
                                             "inherited.LateUpdate", "inherited.OnDisable", "inherited.OnDestroy",
                                             "hookless.OnDestroy"}));
}

// The destroy step takes the dead out of the frame's lists wherever they sit
// (first, last, side by side, a part destroyed on its own and again with its
// object) and keeps the survivors in creation order.
TEST_F(ObjectTest, TheDestroyStepKeepsTheSurvivorsInCreationOrder) {
  std::vector<GameObject*> objects;
  // Object i holds its parts at 2 * i for "a" and 2 * i + 1 for "b", so index 9 is "4b" and index
  // 10 is "5a".
  std::vector<Probe*> probes;
  for (int i = 0; i < 8; ++i) {
    objects.push_back(GameObject::Create("o" + std::to_string(i)));
    for (const char* part : {"a", "b"}) {
      probes.push_back(objects.back()->AddComponent<Probe>());
      probes.back()->tag = std::to_string(i) + part;
    }
  }
  // Gets every Start out of the way, so the last frame compared below holds updates alone.
  Frame();
  // Takes the first, the last and two neighbours in the middle.
  for (int i : {0, 3, 4, 7}) Object::Destroy(objects[static_cast<size_t>(i)]);
  Object::Destroy(probes[2 * 4 + 1]);  // and with its object
  Object::Destroy(probes[2 * 5]);      // alone: its object stays
  // The dead leave the lists at the end of this frame. Its hooks are cleared next, so the frame
  // after it shows the lists as they were left.
  Frame();
  calls.clear();
  Frame();
  EXPECT_EQ(calls, (std::vector<std::string>{"1a.Update", "1b.Update", "2a.Update", "2b.Update", "5b.Update",
                                             "6a.Update", "6b.Update", "1a.LateUpdate", "1b.LateUpdate",
                                             "2a.LateUpdate", "2b.LateUpdate", "5b.LateUpdate", "6a.LateUpdate",
                                             "6b.LateUpdate"}));
  std::vector<std::string> names;
  for (GameObject* go : detail::AllGameObjects()) names.push_back(go->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"o1", "o2", "o5", "o6"}));
  EXPECT_EQ(objects[5]->Components().size(), 2u) << "the transform and the part left";
}

TEST_F(ObjectTest, DestroyAnswersDestroyedAtOnceAndFreesAtTheFramesEnd) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", &parent->GetTransform());
  Probe* probe = child->AddComponent<Probe>();
  // The handle turns false as soon as its target is marked destroyed, while the raw pointer can
  // still be read until the frame ends.
  Ref<Probe> ref = probe;
  Object::Destroy(parent);
  EXPECT_TRUE(parent->IsDestroyed());
  EXPECT_FALSE(ref) << "children go with their parent";
  // A component answers with its object's name, so this reads both the probe and its destroyed
  // object.
  EXPECT_EQ(probe->GetName(), "child") << "the memory stays valid until the destroy step";
  // Searches pass over destroyed objects even before they are freed.
  EXPECT_EQ(Object::FindObjectOfType<Probe>(), nullptr);
  Frame();
  EXPECT_TRUE(detail::AllGameObjects().empty());

  GameObject* later = GameObject::Create("later");
  Object::Destroy(later, 0.5f);
  // The delay must outlast these 20 frames and run out within the 15 after them. With a fixed step
  // of a sixtieth of a second, half a second falls near the 30th.
  Frames(20);
  EXPECT_FALSE(later->IsDestroyed());
  Frames(15);
  EXPECT_TRUE(detail::AllGameObjects().empty());
}

// Destroys due by the same frame go in the order they were asked for, whatever
// their delays; one due later waits for its own frame.
TEST_F(ObjectTest, DelayedDestroysDueTogetherGoInTheOrderAsked) {
  // The first entry spells out the pair type and the bare braces after it take the same one. The
  // order here is the order of asking, which is deliberately not the order of the delays.
  for (auto [name, delay] : {std::pair{"a", 0.9f}, {"b", 0.8f}, {"c", 2.5f}, {"d", 0.85f}, {"e", 0.85f}}) {
    Probe* probe = GameObject::Create(name)->AddComponent<Probe>();
    probe->tag = name;
    Object::Destroy(&probe->GetGameObject(), delay);
  }
  // Rebuilds the tags from the whole list on each call, so RunUntil can use it as its condition
  // while the list grows.
  auto destroyed = [this] {
    std::vector<std::string> found;
    for (const std::string& call : calls)
      if (call.ends_with(".OnDestroy")) found.push_back(call.substr(0, call.find('.')));
    return found;
  };
  // Frames of a quarter second: b, d, e and a fall due in the same one.
  ASSERT_TRUE(RunUntil([&] { return !destroyed().empty(); }, 20, 0.25));
  // All four delays lie above 0.75 and below 1.0, so the same quarter-second step passes them. "a"
  // comes first because it was asked for first, though its delay is the longest.
  EXPECT_EQ(destroyed(), (std::vector<std::string>{"a", "b", "d", "e"}));
  EXPECT_EQ(detail::AllGameObjects().size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return destroyed().size() == 5; }, 20, 0.25));
  EXPECT_EQ(destroyed().back(), "c");
  EXPECT_TRUE(detail::AllGameObjects().empty());
}

// Assigning a pointer keeps the handle when it already answers that pointer;
// every other assignment answers what a fresh handle would.
TEST_F(ObjectTest, AHandlePointedAgainAnswersWhatAFreshHandleWould) {
  Probe* a = GameObject::Create("a")->AddComponent<Probe>();
  Probe* b = GameObject::Create("b")->AddComponent<Probe>();
  Probe* gone = GameObject::Create("gone")->AddComponent<Probe>();
  // No frame runs in this test, so destroyed probes keep valid memory and can still be assigned to
  // a handle.
  Object::Destroy(&gone->GetGameObject());
  Ref<Probe> ref;
  // Covers the same pointer twice, a change of target, null twice, a destroyed target and a return
  // to a live one. Each step is compared with a handle built from scratch.
  for (Probe* target : {a, a, b, static_cast<Probe*>(nullptr), static_cast<Probe*>(nullptr), gone, a}) {
    ref = target;
    EXPECT_EQ(ref.Get(), Ref<Probe>(target).Get());
  }
  Object::Destroy(&a->GetGameObject());
  EXPECT_FALSE(ref) << "the kept handle still sees its object go";
  // The pointer equals the one already held, so keeping the handle as it is must not bring the
  // dead object back.
  ref = a;
  EXPECT_FALSE(ref) << "a destroyed object is no target, even the one held";
}

TEST_F(ObjectTest, InactiveObjectsWaitToWakeAndFindSkipsThemUnlessAsked) {
  GameObject* go = GameObject::Create("off");
  go->SetActive(false);
  // Added to an inactive object, the probe runs no hook yet, not even Awake.
  go->AddComponent<Probe>();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(Object::FindObjectOfType<Probe>(), nullptr);
  // Passing true takes in inactive objects as well.
  EXPECT_NE(Object::FindObjectOfType<Probe>(true), nullptr);
  go->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(ObjectTest, TemplatesWakeTheWholeHierarchyAfterBuilding) {
  // The builder's tags already show in the Awake lines below, which works because hooks are held
  // back until the hierarchy is complete.
  Templates::Register("Views/Thing", Prefab{"Thing", [](GameObject& root) {
                                              root.AddComponent<Probe>()->tag = "root";
                                              GameObject* child = GameObject::Create("Child", &root.GetTransform());
                                              child->AddComponent<Probe>()->tag = "child";
                                              EXPECT_TRUE(trace->empty()) << "no hook runs while building";
                                            }});
  GameObject* made = Instantiate(*Templates::Find("Views/Thing"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetName(), "Thing(Clone)");
  // The parent finishes Awake and OnEnable before its child begins.
  EXPECT_EQ(calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
  // The search includes the root itself, hence two.
  EXPECT_EQ(made->GetComponentsInChildren<Probe>().size(), 2u);
  EXPECT_EQ(Templates::Find("Views/Missing"), nullptr);
  // An empty prefab yields null and logs the error checked next, instead of making an object.
  EXPECT_EQ(Instantiate(Prefab{}), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "instantiate is null"));
}

TEST_F(ObjectTest, RoutinesStopWithTheirOwnersDestroyOrDeactivation) {
  GameObject* go = GameObject::Create("owner");
  Probe* probe = go->AddComponent<Probe>();
  int ticks = 0;
  // The coroutine reads its captures through this lambda object, so the lambda has to stay alive
  // as long as the routine may resume.
  auto routine = [&]() -> Task<> {
    while (true) {
      ++ticks;
      co_await NextFrame();
    }
  };
  // Runs at once up to the first wait, so ticks is 1 before any frame, and three frames bring it
  // to 4.
  probe->StartCoroutine(routine());
  Frames(3);
  EXPECT_EQ(ticks, 4);
  go->SetActive(false);
  Frames(2);
  EXPECT_EQ(ticks, 4) << "deactivating stops routines";
  go->SetActive(true);
  // Ticks becomes 5 here and 6 in the frame below. After the stop, a second start makes it 7, so a
  // routine is waiting when its owner is destroyed.
  Coroutine c = probe->StartCoroutine(routine());
  Frame();
  probe->StopCoroutine(c);
  probe->StartCoroutine(routine());
  Object::Destroy(go);
  // Read after Destroy and before the frame that frees the owner, so even one resume in that frame
  // would show.
  int before = ticks;
  Frames(3);
  EXPECT_EQ(ticks, before);
}

TEST_F(ObjectTest, ARoutineWaitingForTheNextFrameFromAnUpdateResumesInTheNextFrame) {
  struct Starter : Behaviour {
    std::vector<int32_t> resumedIn;
    bool started = false;
    void Update() override {
      if (started) return;
      started = true;
      // The starter is passed as a parameter because parameters are copied into the coroutine's
      // frame. A capture would live in this temporary lambda, which is gone by the time the
      // routine resumes.
      StartCoroutine([](Starter* self) -> Task<> {
        co_await NextFrame();
        self->resumedIn.push_back(Time::frameCount());
      }(this));
    }
  };
  Starter* starter = GameObject::Create("starter")->AddComponent<Starter>();
  Frame();
  // The wait began during this frame's Update, so the rest of the same frame must not satisfy it.
  EXPECT_TRUE(starter->resumedIn.empty());
  Frame();
  // The second frame counts as 2, and a single entry shows that the routine resumed once.
  EXPECT_EQ(starter->resumedIn, (std::vector<int32_t>{2}));
}

TEST_F(ObjectTest, ARoutineMayStopItselfWhileRunning) {
  GameObject* go = GameObject::Create("owner");
  Probe* probe = go->AddComponent<Probe>();
  int steps = 0;
  auto routine = [&]() -> Task<> {
    co_await NextFrame();
    ++steps;
    probe->StopAllCoroutines();  // its own frame: destroyed only at the frame's end
    // Control does return here after the stop. The routine suspends at this wait and is never
    // resumed, so steps stays at 1.
    co_await NextFrame();
    ++steps;
  };
  probe->StartCoroutine(routine());
  Frames(3);
  EXPECT_EQ(steps, 1);
}

TEST_F(ObjectTest, ScenesLoadAdditivelyAndKeptObjectsSurviveSingleLoads) {
  // A scene's place in this list is its index, so "MainScene" is 1 in the load by number below.
  SceneManager::SetBuildList({{"First", [] { GameObject::Create("kept")->AddComponent<Probe>(); }},
                              {"MainScene", [] { GameObject::Create("main"); }}});
  int afterFirst = 0;
  Player::AddAfterFirstSceneHook([&] { ++afterFirst; });
  StartPlayer();
  EXPECT_EQ(afterFirst, 1);
  // Takes the object out of its scene's fate, so the single load further down leaves it in place.
  Object::DontDestroyOnLoad(GameObject::Find("kept"));
  // The load is only queued here and completes during the next frame.
  AsyncOperation add = SceneManager::LoadSceneAsync("MainScene", LoadSceneMode::Additive);
  EXPECT_FALSE(add.IsDone());
  Frame();
  EXPECT_TRUE(add.IsDone());
  EXPECT_EQ(SceneManager::SceneCount(), 2);
  EXPECT_NE(GameObject::Find("main"), nullptr);
  // Given no mode, the load is a single one and replaces both loaded scenes, which brings the
  // count from 2 back to 1.
  SceneManager::LoadSceneAsync(1);
  Frames(2);
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  EXPECT_NE(GameObject::Find("kept"), nullptr);
  // An unknown name gives an invalid operation and a logged error.
  EXPECT_FALSE(SceneManager::LoadSceneAsync("Nowhere").IsValid());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Nowhere' couldn't be loaded"));
}

TEST_F(ObjectTest, TransformsCarryPositionsThroughParents) {
  GameObject* parent = GameObject::Create("parent");
  parent->GetTransform().SetLocalPosition({10, 0});
  parent->GetTransform().SetLocalScale({2, 2, 1});
  parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
  GameObject* child = GameObject::Create("child", &parent->GetTransform());
  child->GetTransform().SetLocalPosition({1, 0});
  // Scale comes first, then the turn, then the offset: (1, 0) doubles to (2, 0), a quarter turn
  // about z makes it (0, 2), and the parent's (10, 0) gives (10, 2).
  Vector3 world = child->GetTransform().Position();
  EXPECT_NEAR(world.x, 10, 1e-4);
  EXPECT_NEAR(world.y, 2, 1e-4);
  // With no parent, local and world position are the same, so the local y becomes the world's 2.
  child->GetTransform().SetParent(nullptr);
  EXPECT_NEAR(child->GetTransform().LocalPosition().y, 2, 1e-4) << "world position stays";
  child->GetTransform().SetParent(&parent->GetTransform());
  GameObject* second = GameObject::Create("second", &parent->GetTransform());
  // Moves "second" from behind "child" to index 0, which pushes "child" to 1.
  second->GetTransform().SetAsFirstSibling();
  EXPECT_EQ(parent->GetTransform().GetChild(0), &second->GetTransform());
  EXPECT_EQ(child->GetTransform().GetSiblingIndex(), 1);
  EXPECT_EQ(parent->GetTransform().Find("child"), &child->GetTransform());
}

// Turns about x and y count too, in the engine's order: z, then x, then y.
TEST_F(ObjectTest, TransformsTurnAboutEveryAxisZThenXThenY) {
  // Fixes the direction of each turn as well as their order: a positive quarter turn about y takes
  // forward to right, and right to backward.
  struct Case {
    Vector3 euler, direction, expected;
  } cases[] = {
      {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
      {{90, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {{0, 180, 0}, {1, 0, 0}, {-1, 0, 0}},  // a finger mirrored
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},   // z turns right to up, then x up to forward
      {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // z turns right to up, which y leaves
      {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::Create("turned");
    go->GetTransform().SetLocalEulerAngles(c.euler);
    const Vector3 turned = go->GetTransform().TransformDirection(c.direction);
    EXPECT_NEAR(turned.x, c.expected.x, 1e-5) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    EXPECT_NEAR(turned.y, c.expected.y, 1e-5) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    EXPECT_NEAR(turned.z, c.expected.z, 1e-5) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
  }

  // Through a parent the child's world turn composes both: a quarter turn
  // about z above a quarter turn about y is not the sum of their angles.
  GameObject* parent = GameObject::Create("turned");
  parent->GetTransform().SetLocalEulerAngles({0, 0, 90});
  GameObject* child = GameObject::Create("finger", &parent->GetTransform());
  child->GetTransform().SetLocalEulerAngles({0, 90, 0});
  // The child's own turn takes its forward to the right, and the parent's then takes it up, which
  // is 270 about x. The plain sum (0, 90, 90) would turn the child's right side up instead. With x
  // at 270, y and z turn about the same line, so the test also pins the choice of z as 0.
  const Vector3 world = child->GetTransform().EulerAngles();
  EXPECT_NEAR(world.x, 270, 1e-4);
  EXPECT_NEAR(world.y, 90, 1e-4);
  EXPECT_NEAR(world.z, 0, 1e-4);
  const Vector3 right = child->GetTransform().TransformDirection({1, 0, 0});
  EXPECT_NEAR(right.x, 0, 1e-5);
  EXPECT_NEAR(right.z, -1, 1e-5);
  // Sets a world turn, so the parent's quarter turn about z has to be taken out of the local one.
  child->GetTransform().SetEulerAngles({0, 90, 90});
  const Vector3 turned = child->GetTransform().TransformDirection({1, 0, 0});
  EXPECT_NEAR(turned.y, 1, 1e-5) << "the world turn asked for: z turns right to up, which y leaves";
  EXPECT_NEAR(turned.z, 0, 1e-5);

  // Where the sum is the turn (a mirroring half turn about y above a turn
  // about z, as troops face), the angles stay the plain sum.
  GameObject* mirror = GameObject::Create("mirror");
  mirror->GetTransform().SetLocalEulerAngles({0, 180, 0});
  GameObject* arm = GameObject::Create("arm", &mirror->GetTransform());
  arm->GetTransform().SetLocalPosition({1, 0, 0});
  arm->GetTransform().SetLocalEulerAngles({0, 0, -30});
  // Compared exactly, so the angle must stay -30 and not come back as 330.
  EXPECT_EQ(arm->GetTransform().EulerAngles(), (Vector3{0, 180, -30}));
  // Applying the parent's half turn about y to the offset would give (-1, 0, 0).
  EXPECT_EQ(arm->GetTransform().Position(), (Vector3{1, 0, 0})) << "positions turn about z alone";

  // A hierarchy turning about z alone keeps the plain sums.
  GameObject* flat = GameObject::Create("flat");
  flat->GetTransform().SetLocalEulerAngles({0, 0, 400});
  GameObject* leaf = GameObject::Create("leaf", &flat->GetTransform());
  leaf->GetTransform().SetLocalEulerAngles({0, 0, 50});
  // 400 + 50, where wrapping would give 90.
  EXPECT_EQ(leaf->GetTransform().EulerAngles().z, 450) << "summed, not wrapped";
}

}  // namespace

TEST_F(ObjectTest, ComponentSearchesFindTheKindAskedForAmongMoreKindsThanTheyRemember) {
  GameObject* go = GameObject::Create("Parts");
  // Expands to Part<0> up to Part<59>, sixty separate classes added in rising order, so a search
  // for Surface has to pass them all before it reaches the Plated added last.
  [go]<int... N>(std::integer_sequence<int, N...>) {
    (go->AddComponent<Part<N>>(), ...);
  }(std::make_integer_sequence<int, 60>{});
  Plated* plated = go->AddComponent<Plated>();
  for (int pass = 0; pass < 2; ++pass) {  // the second pass also passes the kinds the first passed
    SCOPED_TRACE(pass);
    EXPECT_EQ(go->GetComponent<Surface>(), plated);
    EXPECT_EQ(go->GetComponent<Part<99>>(), static_cast<Part<99>*>(plated));
    EXPECT_NE(go->GetComponent<Part<59>>(), nullptr);
    EXPECT_EQ(go->GetComponents<Surface>().size(), 1u);
    // A kind the object lacks answers null on both passes.
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Surface>(), plated);
  }
  // A class not seen by the searches so far, added after they have run, must still be found.
  auto* late = go->AddComponent<Part<60>>();
  EXPECT_EQ(go->GetComponent<Part<60>>(), late);
  GameObject* other = GameObject::Create("Other");
  Plated* second = other->AddComponent<Plated>();
  // The search starts with the object itself, which has no children here.
  EXPECT_EQ(other->GetComponentInChildren<Surface>(), second);
  Object::Destroy(plated);
  // No frame has run since Destroy, so the search itself has to skip the destroyed part.
  EXPECT_EQ(go->GetComponent<Surface>(), nullptr);
}
