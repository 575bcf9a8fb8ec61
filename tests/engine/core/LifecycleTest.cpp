/*
 * Builds small worlds, runs them frame by frame and checks in which order component hooks fire and
 * when objects come on, go off or disappear. The recording components append "name:hook" entries
 * to the shared g_calls list. A test creates objects by hand or from JSON put into the library,
 * calls World::Frame, and compares the list, mostly through Filter, with the expected names. SetUp
 * empties the list, and a test clears it again where entries from earlier frames would blur the
 * result. Scene loads and Destroy take effect in the next Frame call, so their results are checked
 * after it.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// Global because the world constructs the components, which leaves no constructor argument for
// handing them a list. Entries stay in call order, which is what the tests compare.
std::vector<std::string> g_calls;

// Records every hook with its object's name.
class Recorder : public Component {
public:
    // Replaces the object's name in the log when set, so that two recorders on one object can be
    // told apart.
    std::string label;
    // A template fills this by object name: "other": "Game" on Session ends up pointing at the
    // Game object.
    Ref<GameObject> other;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) { g_calls.push_back(Name() + ":" + hook); }
    std::string Name() const { return label.empty() ? gameObject().name : label; }
};

// The colon is part of the match, so the hook must be the whole text after it. For "Hud:Awake" and
// the hook "Awake" the entry has 9 characters, and 9 - 5 - 1 = 3 keeps "Hud". Order and duplicates
// are kept, so a hook that ran twice shows up twice.
std::vector<std::string> Filter(const std::string& hook) {
    std::vector<std::string> out;
    for (auto& c : g_calls)
        if (c.ends_with(":" + hook)) out.push_back(c.substr(0, c.size() - hook.size() - 1));
    return out;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        // Templates name the component type and its fields as strings, so this must run before a
        // test creates objects from JSON that mentions "Recorder".
        ComponentRegistry::Get()
            .Register<Recorder>("Recorder")
            .Field("label", &Recorder::label)
            .Field("other", &Recorder::other);
    }
    // The tests put their templates in with AddFromJson rather than reading asset files. Each
    // world takes the library's address and is a local of its test, so the library outlives it.
    TemplateLibrary library{{"/nonexistent"}};
};

TEST_F(LifecycleTest, SceneAwakesEverythingInListedOrderBeforeAnyStart) {
    ASSERT_TRUE(library.AddFromJson("scenes/Main.json", R"({"objects": [
        {"name": "Game", "components": [{"type": "Recorder"}]},
        {"name": "Session", "components": [{"type": "Recorder", "other": "Game"}]},
        {"name": "Screens", "components": [{"type": "Recorder"}],
         "children": [{"name": "Hud", "components": [{"type": "Recorder"}]}]}
    ]})"));
    World world(&library);
    // This only requests the load. The objects arrive during the next Frame, which is also when op
    // turns done.
    auto op = world.LoadSceneAsync("Main");
    EXPECT_FALSE(op->isDone);
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    EXPECT_TRUE(op->isDone);

    // Parents awake before their children, so Hud comes last and its Awake marks the end of that
    // phase.
    EXPECT_EQ(Filter("Awake"), (std::vector<std::string>{"Game", "Session", "Screens", "Hud"}));
    // The last Awake comes before the first Start.
    auto lastAwake = std::find(g_calls.begin(), g_calls.end(), "Hud:Awake");
    auto firstStart =
        std::find_if(g_calls.begin(), g_calls.end(), [](auto& s) { return s.ends_with(":Start"); });
    // With no Start entry at all, firstStart would be the end of the list and this would still
    // hold, so the full Start list is checked as well.
    EXPECT_LT(lastAwake, firstStart);
    EXPECT_EQ(Filter("Start"), (std::vector<std::string>{"Game", "Session", "Screens", "Hud"}));
    // The reference across roots was resolved before Awake.
    auto* session = world.Find("Session")->GetComponent<Recorder>();
    EXPECT_EQ(session->other.Get(), world.Find("Game"));
}

TEST_F(LifecycleTest, InstantiateRunsAwakeAndEnableBeforeReturningAndStartNextFrame) {
    ASSERT_TRUE(
        library.AddFromJson("Thing.json", R"({"name": "Thing", "components": [{"type": "Recorder"}]})"));
    World world(&library);
    GameObject* o = world.Instantiate("Thing.json");
    ASSERT_NE(o, nullptr);
    // Comparing the whole list instead of a filtered one also proves that no Start or Update ran
    // inside Instantiate.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Thing:Awake", "Thing:OnEnable"}));
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    // Start and the first Update fall in the same frame, once each.
    EXPECT_EQ(Filter("Start").size(), 1u);
    EXPECT_EQ(Filter("Update").size(), 1u);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    World world(&library);
    GameObject* parent = world.CreateObject("Parent");
    parent->AddComponent<Recorder>();
    GameObject* child = world.CreateObject("Child", &parent->transform());
    child->AddComponent<Recorder>();
    // A Ref tests false once its object is gone, so it can be asked after the frame, when the raw
    // parent and child pointers must no longer be followed.
    Ref<GameObject> childRef = child;
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);

    // Drops the first frame's entries, so that the Update entries below belong to the last frame
    // alone.
    g_calls.clear();
    world.Destroy(parent);
    EXPECT_TRUE(childRef);  // still there until the frame ends
    EXPECT_TRUE(parent->IsBeingDestroyed());
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(Filter("Update"), (std::vector<std::string>{"Parent", "Child"}));  // updated in its last frame
    EXPECT_EQ(Filter("OnDisable"), (std::vector<std::string>{"Parent", "Child"}));
    EXPECT_EQ(Filter("OnDestroy"), (std::vector<std::string>{"Parent", "Child"}));
    EXPECT_EQ(world.Find("Child"), nullptr);
}

TEST_F(LifecycleTest, DeactivationCascadesToChildrenAndStopsTheirUpdates) {
    World world(&library);
    GameObject* root = world.CreateObject("Root");
    GameObject* mid = world.CreateObject("Mid", &root->transform());
    GameObject* leaf = world.CreateObject("Leaf", &mid->transform());
    for (GameObject* o : {root, mid, leaf}) o->AddComponent<Recorder>();
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);

    g_calls.clear();
    mid->SetActive(false);
    EXPECT_EQ(Filter("OnDisable"), (std::vector<std::string>{"Mid", "Leaf"}));
    // The object's own flag stays on; activeInHierarchy also takes its ancestors into account, and
    // Mid is off.
    EXPECT_TRUE(leaf->activeSelf());
    EXPECT_FALSE(leaf->activeInHierarchy());
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    EXPECT_EQ(Filter("Update"), (std::vector<std::string>{"Root"}));

    g_calls.clear();
    leaf->SetActive(false);  // inactive under an inactive parent: nothing to tell
    mid->SetActive(true);
    // Leaf lost its own flag while Mid was inactive, so Mid's return does not bring it back.
    EXPECT_EQ(Filter("OnEnable"), (std::vector<std::string>{"Mid"}));
}

// A hook that deactivates another object, or a re-parent under an inactive object or out of
// one, changes what activeInHierarchy says at once, and the updates follow it. Components with
// no Update of their own (Quiet) leave the others' order alone.
class Quiet : public Component {};
class Switcher : public Component {
public:
    // Null while the component is being added, so that first OnEnable switches nothing. The test
    // sets it before enabling the component a second time.
    GameObject* target = nullptr;
    void OnEnable() override {
        if (target) target->SetActive(false);
    }
    void Update() override { g_calls.push_back(gameObject().name + ":Update"); }
};

TEST_F(LifecycleTest, ActivityFollowsHooksAndReparentingAtOnce) {
    World world(&library);
    GameObject* shelf = world.CreateObject("Shelf");
    GameObject* box = world.CreateObject("Box", &shelf->transform());
    GameObject* cup = world.CreateObject("Cup", &box->transform());
    GameObject* lamp = world.CreateObject("Lamp");
    for (GameObject* o : {shelf, box, cup, lamp}) {
        // Quiet goes on first, so that each object has a component without an Update ahead of its
        // recorder.
        o->AddComponent<Quiet>();
        o->AddComponent<Recorder>();
    }
    // Takes Box and Cup down too, though their own flags stay on.
    shelf->SetActive(false);
    auto* switcher = world.CreateObject("Switch")->AddComponent<Switcher>();
    EXPECT_FALSE(cup->activeInHierarchy());

    cup->transform().SetParent(&lamp->transform());
    EXPECT_TRUE(cup->activeInHierarchy()) << "out from under the inactive shelf";
    // As a root, Box has no inactive ancestor left.
    box->transform().SetParent(nullptr);
    EXPECT_TRUE(box->activeInHierarchy());
    // OnEnable fires on the change from disabled to enabled, so the switcher has to go off before
    // it can fire again with a target.
    switcher->SetEnabled(false);
    switcher->target = lamp;
    switcher->SetEnabled(true);  // its OnEnable switches the lamp, and the cup with it, off
    EXPECT_FALSE(lamp->activeInHierarchy());
    EXPECT_FALSE(cup->activeInHierarchy());
    EXPECT_TRUE(switcher->IsActiveAndEnabled());

    g_calls.clear();
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    // Shelf is still off, the hook switched Lamp off, and Cup is off beneath Lamp, which leaves
    // two.
    EXPECT_EQ(Filter("Update"), (std::vector<std::string>{"Box", "Switch"}));
    // Cup moves from the inactive Lamp to the active Box and so comes on by the re-parent alone.
    cup->transform().SetParent(&box->transform());
    lamp->SetActive(true);
    g_calls.clear();
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    // This is the creation order without Shelf: Cup and Lamp return to their old places and do not
    // queue up behind Switch.
    EXPECT_EQ(Filter("Update"), (std::vector<std::string>{"Box", "Cup", "Lamp", "Switch"}));
}

// A hook that switches objects or components on or off while the frame's updates run: the rest
// of that pass goes on in creation order as if every component were walked, so one that comes
// on after the caller updates at once, one before it waits for the next frame, and one that goes
// off is not called again; the caller leaving costs its successor nothing.
class Actor : public Component {
public:
    std::function<void()> act;
    void Update() override {
        // Logged before the action runs, so the caller's entry is there even when the action takes
        // it off.
        g_calls.push_back(gameObject().name + ":Update");
        // Empties act before the call, so the action runs in one frame and the next frame shows
        // its lasting effect. The local copy keeps the function alive while it runs.
        if (auto once = std::exchange(act, nullptr)) once();
    }
};

TEST_F(LifecycleTest, SwitchingDuringTheUpdatesKeepsCreationOrder) {
    using Names = std::vector<std::string>;
    // A to E are all live and started before the names in offBefore go off. The frame that runs
    // the action must give thisFrame, and the one after it nextFrame.
    struct Case {
        const char* what;
        Names offBefore;
        std::function<void(std::map<std::string, GameObject*>&)> act;  // run by C's Update
        Names thisFrame, nextFrame;
    };
    // What matters is the place relative to C. In the first case B is off, A updates, then C
    // brings B on; B's turn has passed, so D and E follow and B joins in the next frame. In the
    // second, E is still ahead when it comes on and updates in the same frame.
    const Case cases[] = {
        {"an earlier one comes on",
         {"B"},
         [](auto& o) { o["B"]->SetActive(true); },
         {"A", "C", "D", "E"},
         {"A", "B", "C", "D", "E"}},
        {"a later one comes on",
         {"E"},
         [](auto& o) { o["E"]->SetActive(true); },
         {"A", "B", "C", "D", "E"},
         {"A", "B", "C", "D", "E"}},
        {"the caller goes off",
         {},
         [](auto& o) { o["C"]->SetActive(false); },
         {"A", "B", "C", "D", "E"},
         {"A", "B", "D", "E"}},
        {"a later component is disabled",
         {},
         [](auto& o) { o["D"]->Components()[0]->SetEnabled(false); },
         {"A", "B", "C", "E"},
         {"A", "B", "C", "E"}},
        {"an earlier one goes off",
         {},
         [](auto& o) { o["A"]->SetActive(false); },
         {"A", "B", "C", "D", "E"},
         {"B", "C", "D", "E"}},
        {"a later one goes off and on again",
         {},
         [](auto& o) {
             // Both changes happen before E's turn, so the pass finds it live and updates it
             // exactly once.
             o["E"]->SetActive(false);
             o["E"]->SetActive(true);
         },
         {"A", "B", "C", "D", "E"},
         {"A", "B", "C", "D", "E"}},
        {"the caller, first of the live ones, goes off and a later one comes on",
         {"A", "B", "E"},
         [](auto& o) {
             // C is the first live component and leaves during its own update. D must still get
             // its turn, and E, which has just come on, follows it.
             o["C"]->SetActive(false);
             o["E"]->SetActive(true);
         },
         {"C", "D", "E"},
         {"D", "E"}},
        {"the caller's object goes under an inactive one",
         {"A"},
         [](auto& o) { o["C"]->transform().SetParent(&o["A"]->transform()); },
         {"B", "C", "D", "E"},
         {"B", "D", "E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so that objects switched or moved in one do not affect the
        // next.
        World world(&library);
        std::map<std::string, GameObject*> objects;
        Actor* caller = nullptr;
        for (const char* name : {"A", "B", "C", "D", "E"}) {
            objects[name] = world.CreateObject(name);
            // C alone gets the Actor. Its Update logs in the same form as the Recorder's, so
            // Filter treats them alike.
            if (std::string(name) == "C")
                caller = objects[name]->AddComponent<Actor>();
            else
                objects[name]->AddComponent<Recorder>();
        }
        world.Frame(Time::VIRTUAL_FRAME_SECONDS);  // everything starts
        // Comes after the starting frame, so an object that is switched back on has its Start
        // behind it.
        for (const std::string& name : c.offBefore) objects[name]->SetActive(false);
        // Holds references to c and objects, which both live through the two frames below.
        caller->act = [&] { c.act(objects); };
        g_calls.clear();
        world.Frame(Time::VIRTUAL_FRAME_SECONDS);
        EXPECT_EQ(Filter("Update"), c.thisFrame);
        g_calls.clear();
        world.Frame(Time::VIRTUAL_FRAME_SECONDS);
        EXPECT_EQ(Filter("Update"), c.nextFrame);
    }
}

TEST_F(LifecycleTest, InactiveTemplateObjectAwakesOnlyWhenActivated) {
    ASSERT_TRUE(library.AddFromJson(
        "Hidden.json", R"({"name": "Hidden", "active": false, "components": [{"type": "Recorder"}]})"));
    World world(&library);
    GameObject* o = world.Instantiate("Hidden.json");
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    // For an object that is inactive in its template, neither Instantiate nor a whole frame runs a
    // hook.
    EXPECT_TRUE(g_calls.empty());
    o->SetActive(true);
    // SetActive runs both hooks before it returns, while Start still waits for a frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Hidden:Awake", "Hidden:OnEnable"}));
}

// A component that waits (inactive parent, disabled, or both) through idle frames starts in the
// frame after whatever it waited for changes, however long it waited.
TEST_F(LifecycleTest, AComponentWaitingThroughIdleFramesStartsOnceItBecomesLive) {
    // The first recorder waits for one thing, its parent; the second waits for two, the parent and
    // its own enabled flag.
    ASSERT_TRUE(library.AddFromJson("Nest.json", R"({"name": "Outer", "active": false, "children": [
        {"name": "Inner", "components": [{"type": "Recorder", "label": "a"},
                                         {"type": "Recorder", "label": "b", "enabled": false}]}]})"));
    World world(&library);
    GameObject* outer = world.Instantiate("Nest.json");
    ASSERT_NE(outer, nullptr);
    GameObject* inner = &outer->transform().Find("Inner")->gameObject();
    // Taken by index because both components are of type Recorder; index 1 is the second one
    // listed.
    auto* b = static_cast<Recorder*>(inner->Components()[1].get());
    auto idle = [&] {
        for (int i = 0; i < 5; ++i) world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    };
    idle();
    EXPECT_TRUE(Filter("Start").empty());
    outer->SetActive(true);  // a starts; b stays disabled
    idle();
    EXPECT_EQ(Filter("Start"), (std::vector<std::string>{"a"}));
    b->SetEnabled(true);
    idle();
    EXPECT_EQ(Filter("Start"), (std::vector<std::string>{"a", "b"}));
    // A component added to a live object later starts too.
    auto* c = inner->AddComponent<Recorder>();
    // Set before the next frame, so Start is logged as "c"; without a label it would be logged as
    // "Inner".
    c->label = "c";
    idle();
    EXPECT_EQ(Filter("Start"), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(LifecycleTest, ObjectsKeptAcrossSceneLoadsSurviveWhileOthersGo) {
    ASSERT_TRUE(
        library.AddFromJson("scenes/A.json", R"({"objects": [{"name": "Keeper"}, {"name": "Local"}]})"));
    ASSERT_TRUE(library.AddFromJson("scenes/B.json", R"({"objects": [{"name": "Other"}]})"));
    World world(&library);
    world.LoadSceneAsync("A");
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    // Has to come after the frame that creates Keeper and before the one that replaces scene A.
    world.DontDestroyOnLoad(world.Find("Keeper"));
    // Without a mode the load replaces the current scene, so Local goes while the marked Keeper
    // stays.
    world.LoadSceneAsync("B");
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    EXPECT_NE(world.Find("Keeper"), nullptr);
    EXPECT_EQ(world.Find("Local"), nullptr);
    EXPECT_NE(world.Find("Other"), nullptr);

    // Additive load, then unload of the first scene.
    ASSERT_TRUE(library.AddFromJson("scenes/C.json", R"({"objects": [{"name": "Extra"}]})"));
    // Additive leaves Other in place, so its absence further down is the work of the unload.
    world.LoadSceneAsync("C", World::LoadMode::Additive);
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    auto unload = world.UnloadSceneAsync("B");
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    EXPECT_TRUE(unload->isDone);
    EXPECT_EQ(world.Find("Other"), nullptr);
    EXPECT_NE(world.Find("Extra"), nullptr);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeInWholeMicroseconds) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    World world(&library);
    auto* counter = world.CreateObject("C")->AddComponent<Counter>();
    // 500 steps in 10 s means 0.02 s a step: 500 x 20000 us = 10000000 us, and the 200 us left
    // over are less than a step.
    for (int i = 0; i < 600; ++i) world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    // 600 frames of 1/60 s (16667 us each) are 10.0002 s: exactly 500 steps, none lost to rounding.
    EXPECT_EQ(counter->steps, 500);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    EXPECT_EQ(counter->steps, 500);
    // The scale is static and would otherwise carry over into later tests.
    Time::SetTimeScale(1.0f);
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    World world(&library);
    // Keeps the expected error out of the test output; it is switched back on after the frame.
    Log::SetConsoleOutput(false);
    // Bad is created first, so its throw comes before Good's turn, and Good's entry proves that
    // the pass went on.
    world.CreateObject("Bad")->AddComponent<Thrower>();
    world.CreateObject("Good")->AddComponent<Recorder>();
    world.Frame(Time::VIRTUAL_FRAME_SECONDS);
    Log::SetConsoleOutput(true);
    EXPECT_EQ(Filter("Update"), (std::vector<std::string>{"Good"}));
}

}  // namespace
