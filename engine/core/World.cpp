/*
 * Owns the game objects and scenes and drives them through the frame. Components register once,
 * wait in _pendingStart, and join the update lists through RefreshLive after their Start. Frame
 * fixes the order: scene loads, clock, fixed steps, starts, updates, routines, timers, late
 * updates, modules, and deletion near the end. Destroy only marks and queues; FlushDestroyed runs
 * the closing hooks and then frees the memory, so pointers taken during a frame's hooks normally
 * hold until then. InstantiateInto turns a template into live objects in three passes.
 */
#include "engine/core/World.h"

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

namespace {
// The world built last. Each world remembers the one before it and puts it back when it goes, so
// worlds can be nested.
World* g_world = nullptr;
}

// Searches the objects of the current world and returns a fresh list, so callers can destroy the
// roots while walking it. Without a world the list is empty.
std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    if (World* w = World::Instance())
        for (auto& o : w->Objects())
            if (o->scene() == this && !o->transform().Parent() && !o->IsBeingDestroyed())
                out.push_back(o.get());
    return out;
}

World::World(TemplateLibrary* templates) : _templates(templates), _previous(g_world) {
    if (!_templates) {
        _ownedTemplates = std::make_unique<TemplateLibrary>();
        _templates = _ownedTemplates.get();
    }
    _dontDestroy._name = "DontDestroyOnLoad";
    _dontDestroy._loaded = true;
    g_world = this;
    // The clock is static and shared, so a new world starts it again from zero, time scale and
    // caps included.
    Time::Reset();
}

World::~World() {
    _routines.StopAll();
    // Tear down top-level objects in reverse creation order; their hooks still see a live world.
    std::vector<GameObject*> roots;
    for (auto& o : _objects)
        if (!o->transform().Parent()) roots.push_back(o.get());
    // Only top-level objects are passed on, as Destroy marks their children with them. One that
    // was already waiting in the queue is ignored by Destroy and goes in the same flush.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) Destroy(*it);
    FlushDestroyed();
    _objects.clear();
    if (g_world == this) g_world = _previous;
}

World* World::Instance() {
    return g_world;
}

// ---- Objects ----

Scene* World::EnsureActiveScene() {
    // Gives objects created before any scene load a scene to belong to. It is listed as loaded
    // like the others, so a Single load clears it away.
    if (!_activeScene) {
        auto scene = std::make_unique<Scene>();
        scene->_name = "Untitled";
        scene->_loaded = true;
        _activeScene = scene.get();
        _scenes.push_back(std::move(scene));
    }
    return _activeScene;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = obj.get();
    _objects.push_back(std::move(obj));
    if (parent) {
        raw->_scene = parent->gameObject().scene();
        raw->transform().SetParent(parent, false);
    } else {
        raw->_scene = EnsureActiveScene();
    }
    // Comes last, so that activation sees the object with its scene and parent already set.
    raw->RefreshActivation();
    return raw;
}

void World::RegisterComponent(Component* c) {
    // RunStarts compares this counter with the value it last saw; without the step a new component
    // could wait in _pendingStart unnoticed.
    ++_registrations;
    c->_creation = ++_creations;
    _components.push_back(c);
    _pendingStart.push_back(c);
}

// Brings the hook lists in line with whether the component is started, active and enabled. _live
// remembers the last answer, so repeated calls neither insert twice nor search the lists. Call it
// after a change to any of those conditions.
void World::RefreshLive(Component& c) {
    const bool live = c._started && c.IsActiveAndEnabled();
    if (live == c._live) return;
    c._live = live;
    const std::pair<HookList*, uint8_t> lists[] = {{&_fixedUpdaters, Component::HOOK_FIXED_UPDATE},
                                                   {&_updaters, Component::HOOK_UPDATE},
                                                   {&_lateUpdaters, Component::HOOK_LATE_UPDATE}};
    for (auto [list, hook] : lists) {
        if (!live)
            list->Remove(&c);
        else if (!(c._missingHooks & hook))
            list->Insert(&c);
    }
}

// These five lists hold plain pointers and must let go before a component is deleted. Taking a
// predicate lets DeleteObject clear a whole subtree with one sweep per list.
void World::ForgetComponents(const std::function<bool(Component*)>& gone) {
    std::erase_if(_components, gone);
    std::erase_if(_pendingStart, gone);
    _updaters.RemoveIf(gone);
    _fixedUpdaters.RemoveIf(gone);
    _lateUpdaters.RemoveIf(gone);
}

GameObject* World::Instantiate(const Template& t, Transform* parent) {
    // The parent's scene wins over the active one, so a copy never ends up in another scene than
    // the object it hangs under.
    Scene* scene = parent ? parent->gameObject().scene() : _activeScene;
    if (!scene) scene = EnsureActiveScene();
    return InstantiateInto(t, parent, scene);
}

GameObject* World::Instantiate(std::string_view path, Transform* parent) {
    const Template* t = _templates->Load(path);
    if (!t) {
        Log::Error("cannot instantiate '{}': the template did not load", path);
        return nullptr;
    }
    return Instantiate(*t, parent);
}

// Builds the copy in three passes because a field may refer to an object that comes later in the
// template: first the objects and components, then the field values, then activation. Returns the
// first root, or nullptr for a template without roots.
GameObject* World::InstantiateInto(const Template& t, Transform* parent, Scene* scene) {
    struct Built {
        const TemplateNode* node;
        GameObject* object;
        GameObject* scope;  // the nearest nested-template copy at or above it, or nullptr
    };
    std::vector<Built> built;
    built.reserve(t.ObjectCount());
    std::vector<GameObject*> roots;

    // 1. Objects and components, with no hooks yet.
    auto build = [&](auto& self, const TemplateNode& node, Transform* under,
                     GameObject* scope) -> GameObject* {
        auto obj = std::make_unique<GameObject>(*this, node.name);
        GameObject* o = obj.get();
        _objects.push_back(std::move(obj));
        // While this is set NotifyParentChanged stays silent, so modules hear nothing of a
        // half-built object.
        o->_constructing = true;
        o->_scene = scene;
        o->tag = node.tag;
        o->_layer = node.layer;
        o->_activeSelf = node.active;
        if (under) o->transform().SetParent(under, false);
        o->transform().SetLocalPosition(node.position);
        o->transform().SetLocalRotation(node.rotation);
        o->transform().SetLocalScale(node.scale);
        for (const TemplateComponent& tc : node.components) {
            auto c = tc.type->create();
            c->_typeName = tc.type->name;
            c->_enabled = tc.enabled;
            // Attached in the node's order; the second pass pairs comps[i] with the node's entry i
            // and depends on it.
            o->Attach(std::move(c), false);
        }
        // A nested root is its own scope. The scope is passed by value, so it reaches the children
        // below but not the siblings beside it.
        if (node.nestedRoot) scope = o;
        built.push_back({&node, o, scope});
        for (const TemplateNode& child : node.children) self(self, child, &o->transform(), scope);
        return o;
    };
    // Roots are built without a parent and joined to it only in the third pass.
    for (const TemplateNode& r : t.Roots()) roots.push_back(build(build, r, nullptr, nullptr));

    // 2. Field values, resolving paths inside this copy.
    ResolveContext ctx;
    ctx.templates = _templates;
    ctx.file = t.Path();
    ctx.findObject = [&](std::string_view path) -> GameObject* {
        if (roots.size() == 1) {
            // Handled here because Find would look for a child that is named ".".
            if (path == ".") return roots[0];
            Transform* found = roots[0]->transform().Find(path);
            return found ? &found->gameObject() : nullptr;
        }
        size_t slash = path.find('/');
        // "Room/Door" splits into the root name "Room" and the rest "Door". Without a slash substr
        // takes the whole path, and the root itself is the answer.
        std::string_view head = path.substr(0, slash);
        for (GameObject* r : roots) {
            if (r->name != head) continue;
            if (slash == std::string_view::npos) return r;
            Transform* found = r->transform().Find(path.substr(slash + 1));
            // The first root with the name decides; if the rest is not found under it, later roots
            // of the same name are not tried.
            return found ? &found->gameObject() : nullptr;
        }
        return nullptr;
    };
    // Takes over the template library and file name, and replaces only the lookup. The lambda
    // reads currentScope by reference, so one context serves all nested copies, provided the loop
    // below sets the scope before it applies fields.
    ResolveContext nested = ctx;
    GameObject* currentScope = nullptr;
    nested.findObject = [&](std::string_view path) -> GameObject* {
        if (path == ".") return currentScope;
        Transform* found = currentScope->transform().Find(path);
        return found ? &found->gameObject() : nullptr;
    };
    for (const Built& b : built) {
        const auto& comps = b.object->Components();
        currentScope = b.scope;
        for (size_t i = 0; i < b.node->components.size(); ++i) {
            const TemplateComponent& tc = b.node->components[i];
            // An entry marked nested but without a scope falls back to the outer context, which
            // keeps currentScope from being null inside the nested lookup.
            const ResolveContext& use = tc.nestedScope && b.scope ? nested : ctx;
            for (const FieldApplier& apply : tc.fields) apply(*comps[i], use);
        }
    }

    // 3. Place under the parent (local values are relative to it), then wake everything in order.
    for (GameObject* r : roots)
        if (parent) r->transform().SetParent(parent, false);
    // Cleared on the whole copy before the first activation, so a hook that reaches another object
    // of the copy finds it out of construction.
    for (const Built& b : built) b.object->_constructing = false;
    for (GameObject* r : roots) r->RefreshActivation();
    // Makes up for the notices held back during construction, now that fields are set and
    // activation has run.
    for (const Built& b : built) NotifyParentChanged(*b.object);
    return roots.empty() ? nullptr : roots[0];
}

void World::Destroy(GameObject* object) {
    if (!object || object->_destroyPending) return;
    auto mark = [&](auto& self, GameObject* o) -> void {
        o->_destroyPending = true;
        for (Transform* c : o->transform().Children()) self(self, &c->gameObject());
    };
    // The whole subtree is marked now but only its top is queued; FlushDestroyed collects the
    // children again from there.
    mark(mark, object);
    _destroyQueue.push_back(object);
}

void World::Destroy(Component* component) {
    if (!component || component->_destroyPending) return;
    component->_destroyPending = true;
    // The hook lists are brought up to date at once, while OnDisable and OnDestroy wait for
    // FlushDestroyed.
    RefreshLive(*component);
    _componentDestroyQueue.push_back(component);
}

void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    Destroy(object);
    // Empties both queues, so whatever else was waiting for the end of the frame is deleted now as
    // well.
    FlushDestroyed();
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (object->transform().Parent()) {
        Log::Warning("DontDestroyOnLoad works only for top-level objects ('{}')", object->name);
        return;
    }
    auto move = [&](auto& self, GameObject* o) -> void {
        // _dontDestroy is not in _scenes, so neither a Single load nor an unload walks over its
        // objects. The children move too, to keep a tree within one scene.
        o->_scene = &_dontDestroy;
        for (Transform* c : o->transform().Children()) self(self, &c->gameObject());
    };
    move(move, object);
}

// Scans in creation order and returns the first match; inactive objects are passed over.
GameObject* World::Find(std::string_view name) const {
    for (auto& o : _objects)
        if (o->name == name && !o->IsBeingDestroyed() && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : _objects)
        if (o->tag == tag && !o->IsBeingDestroyed() && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void World::FlushDestroyed() {
    // A hook may destroy more objects; loop until nothing is left.
    while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Component*> comps;
        // Swapped out first, so a hook that destroys something adds to an empty queue and not to
        // the list being walked; the outer loop picks it up.
        comps.swap(_componentDestroyQueue);
        for (Component* c : comps) {
            GameObject& o = c->gameObject();
            if (o._destroyPending) continue;  // goes with its object below
            if (c->_enableCalled) {
                // Cleared before the call, so OnDisable cannot run a second time for the same
                // enabling.
                c->_enableCalled = false;
                Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
            }
            _routines.StopOwnedBy(c->Id());
            if (c->_awoken) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
            for (EngineModule* m : _modules) m->ComponentDestroyed(*this, *c);
            // The lists must drop the pointer before the next line deletes the component.
            ForgetComponents([c](Component* x) { return x == c; });
            std::erase_if(o._components, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }

        std::vector<GameObject*> objects;
        objects.swap(_destroyQueue);
        for (GameObject* root : objects) {
            if (!Object::Find(root->Id())) continue;  // already deleted with a parent
            std::vector<GameObject*> subtree;
            auto collect = [&](auto& self, GameObject* o) -> void {
                subtree.push_back(o);
                for (Transform* c : o->transform().Children()) self(self, &c->gameObject());
            };
            collect(collect, root);
            // OnDisable runs over the whole subtree before the first OnDestroy, so a component
            // being disabled still finds its neighbours in the tree not yet destroyed.
            for (GameObject* o : subtree) {
                for (auto& c : o->_components) {
                    if (c->_enableCalled) {
                        c->_enableCalled = false;
                        Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
                    }
                    _routines.StopOwnedBy(c->Id());
                }
            }
            for (GameObject* o : subtree)
                for (auto& c : o->_components)
                    if (c->_awoken) Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
            DeleteObject(root);
        }
    }
}

// Frees a subtree whose hooks have already run. Modules are told first, then the component lists
// are cleared, the root is unlinked, and only then does memory go; anything holding a pointer gets
// its notice while the objects are still whole.
void World::DeleteObject(GameObject* root) {
    std::vector<GameObject*> subtree;
    auto collect = [&](auto& self, GameObject* o) -> void {
        subtree.push_back(o);
        for (Transform* c : o->transform().Children()) self(self, &c->gameObject());
    };
    collect(collect, root);
    for (GameObject* o : subtree) {
        for (auto& c : o->_components) {
            for (EngineModule* m : _modules) m->ComponentDestroyed(*this, *c);
            _routines.StopOwnedBy(c->Id());
        }
        for (EngineModule* m : _modules) m->ObjectDestroyed(*this, *o);
    }
    std::vector<Component*> dead;
    for (GameObject* o : subtree)
        for (auto& c : o->_components) dead.push_back(c.get());
    // Sorted by address for the binary search, so the sweep does not compare each listed component
    // with every dead one.
    std::sort(dead.begin(), dead.end());
    ForgetComponents([&](Component* c) { return std::binary_search(dead.begin(), dead.end(), c); });
    // Detach from the surviving parent; children are deleted with their parent's entries below.
    if (root->transform().Parent()) {
        root->_constructing = true;  // no activation hooks on the way out
        root->transform().SetParent(nullptr, false);
    }
    std::vector<GameObject*> sorted = subtree;
    std::sort(sorted.begin(), sorted.end());
    // Children first, so no transform ever points at a deleted parent.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        GameObject* o = *it;
        // Components go while the objects of the subtree all still exist; the objects themselves
        // are erased in one sweep below.
        o->_components.clear();
    }
    std::erase_if(_objects, [&](const std::unique_ptr<GameObject>& o) {
        return std::binary_search(sorted.begin(), sorted.end(), o.get());
    });
}

// ---- Scenes ----

std::shared_ptr<SceneOperation> World::LoadSceneAsync(std::string_view name, LoadMode mode) {
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = std::string(name);
    // Nothing loads here. The request waits for CompleteSceneOperations near the start of a frame,
    // so hooks that ask for a scene finish in the old one.
    _pendingLoads.emplace_back(op, mode);
    return op;
}

std::shared_ptr<SceneOperation> World::UnloadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneOperation>();
    op->sceneName = std::string(name);
    Scene* scene = GetScene(name);
    if (!scene) {
        Log::Warning("cannot unload scene '{}': it is not loaded", name);
        // Handed back already finished: the caller could not have subscribed to completed yet, so
        // isDone and failed carry the outcome.
        op->isDone = true;
        op->failed = true;
        return op;
    }
    scene->_unloading = true;
    // The scene keeps running until the end of the frame, where Frame removes it.
    _pendingUnloads.push_back(op);
    return op;
}

Scene* World::GetScene(std::string_view name) const {
    for (auto& s : _scenes)
        if (s->_name == name && s->_loaded) return s.get();
    return nullptr;
}

// Hooks run once, at the start of the first Frame, so add them before it. A scene requested by one
// loads within that same frame.
void World::AddStartupHook(std::function<void()> hook) {
    _startupHooks.push_back(std::move(hook));
}

void World::CompleteSceneOperations() {
    // Taken out first, so a load requested by a hook or a completed listener waits for the next
    // frame and does not disturb this loop.
    auto loads = std::move(_pendingLoads);
    _pendingLoads.clear();
    for (auto& [op, mode] : loads) {
        const std::string path = "scenes/" + op->sceneName + ".json";
        // Loaded before anything is torn down: if it fails, the present scenes go on untouched.
        const Template* t = _templates->Load(path);
        if (!t) {
            Log::Error("scene '{}' cannot be loaded ({})", op->sceneName, path);
            op->isDone = true;
            op->failed = true;
            op->completed.Invoke();
            continue;
        }
        if (mode == LoadMode::Single) {
            for (auto& s : _scenes) {
                if (!s->_loaded) continue;
                for (GameObject* r : s->RootObjects()) Destroy(r);
                s->_loaded = false;
            }
            // Objects point at their scene, so they are flushed before the scene entries are
            // erased.
            FlushDestroyed();
            std::erase_if(_scenes, [](const std::unique_ptr<Scene>& s) { return !s->_loaded; });
            _activeScene = nullptr;
        }
        auto scene = std::make_unique<Scene>();
        scene->_name = op->sceneName;
        scene->_loaded = true;
        Scene* raw = scene.get();
        _scenes.push_back(std::move(scene));
        // An additive load leaves the present active scene in place and becomes active only when
        // there is none.
        if (!_activeScene || mode == LoadMode::Single) _activeScene = raw;
        // Set before the objects are built, so hooks run by their activation read
        // timeSinceLevelLoad as 0.
        Time::Mutable().levelLoadTime = Time::Mutable().time;
        InstantiateInto(*t, nullptr, raw);
        op->isDone = true;
        op->completed.Invoke();
    }
}

// ---- Frame ----

void World::AddModule(EngineModule* module) {
    // Adding a module twice has no effect. Modules are called in the order they were added and are
    // not owned by the world.
    if (std::find(_modules.begin(), _modules.end(), module) == _modules.end()) _modules.push_back(module);
}

void World::RemoveModule(EngineModule* module) {
    std::erase(_modules, module);
}

template <typename Fn>
void World::RunHook(HookList& list, uint8_t hook, Fn&& fn) {
    // The list follows what hooks change as they run (see HookList); destroyed components stay
    // valid until the end of the frame (destruction is deferred).
    bool missing = false;
    list.ForEach([&](Component* c) {
        fn(*c);
        missing = missing || (c->_missingHooks & hook);
    });
    // Components whose _missingHooks bit is set by the time their call returns are dropped after
    // the walk. RefreshLive checks the same bit, so they are not put back later.
    if (missing) list.RemoveIf([hook](Component* c) { return (c->_missingHooks & hook) != 0; });
}

void World::RunStarts() {
    // The ones left waiting cannot start while nothing they wait for changed: no walk over every
    // inactive object's components each frame. A Start below that changes something counts.
    if (_startConditions == _startConditionsSeen && _registrations == _registrationsSeen) return;
    _startConditionsSeen = _startConditions;
    _registrationsSeen = _registrations;
    std::vector<Component*> pending;
    // Swapped out so that a Start which registers components appends to a fresh list and not to
    // the one being walked.
    pending.swap(_pendingStart);
    std::vector<Component*> waiting;
    for (Component* c : pending) {
        if (c->_started || c->_destroyPending) continue;
        if (!c->_awoken || !c->IsActiveAndEnabled()) {
            waiting.push_back(c);
            continue;
        }
        // Set before the call: RefreshLive requires it, and Start is not called again whatever
        // happens inside it.
        c->_started = true;
        Guarded(*c, "Start", [&] { c->Start(); });
        // Only now does the component join the hook lists. Starts run after the fixed steps but
        // before the updates, so its first Update can follow in this frame, its first FixedUpdate
        // in a later one at the earliest.
        RefreshLive(*c);
    }
    // Keep the ones not yet live, ahead of any registered during the Starts.
    waiting.insert(waiting.end(), _pendingStart.begin(), _pendingStart.end());
    _pendingStart.swap(waiting);
}

void World::RunFixedSteps() {
    auto& t = Time::Mutable();
    // Whole microseconds keep rounding errors from piling up. At 1/60 s a frame adds 16667: after
    // the first no step is due, after the second 33334 gives one step and leaves 13334 for the
    // next frame. With the default cap and a time scale of 1, a frame runs at most 17 steps.
    _fixedAccumulatorMicros += std::llround(double(t.deltaTime) * 1e6);
    const float frameDelta = t.deltaTime;
    while (_fixedAccumulatorMicros >= Time::FIXED_STEP_MICROS) {
        _fixedAccumulatorMicros -= Time::FIXED_STEP_MICROS;
        t.inFixedStep = true;
        t.deltaTime = Time::fixedDeltaTime();
        RunHook(_fixedUpdaters, Component::HOOK_FIXED_UPDATE,
                [](Component& c) { Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
        for (EngineModule* m : _modules) m->FixedStep(*this, Time::fixedDeltaTime());
        t.inFixedStep = false;
        // Put back after each step, so code after the loop reads the frame's own deltaTime again.
        t.deltaTime = frameDelta;
    }
}

float World::FixedStepAlpha() const {
    // The time left over as a share of a step: 13334 of 20000 microseconds gives about 0.667.
    return std::clamp(float(double(_fixedAccumulatorMicros) / double(Time::FIXED_STEP_MICROS)), 0.0f, 1.0f);
}

// Runs one frame. The order of the calls is a contract between hooks, modules and routines, so
// moving one changes what the others see.
void World::Frame(double realDeltaSeconds) {
    auto& t = Time::Mutable();
    if (!_startupDone) {
        _startupDone = true;
        auto hooks = std::move(_startupHooks);
        for (auto& h : hooks) h();
    }
    ++t.frameCount;  // frame 1 is the first frame; set-up code before it runs at frame 0
    for (EngineModule* m : _modules) m->BeginFrame(*this);
    // Comes before the clock advances, so in a scene's first frame its updates read
    // timeSinceLevelLoad as that frame's deltaTime.
    CompleteSceneOperations();

    t.unscaledDeltaTime = float(std::max(0.0, realDeltaSeconds));
    t.realtime += std::max(0.0, realDeltaSeconds);
    // Capped first, then scaled: a frame of 2 s with a cap of 1/3 s and a time scale of 0.5
    // advances game time by about 0.167 s, while realtime gains the full 2 s. Negative input
    // counts as 0.
    t.deltaTime = std::min(t.unscaledDeltaTime, t.maximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    RunFixedSteps();
    RunStarts();
    RunHook(_updaters, Component::HOOK_UPDATE,
            [](Component& c) { Guarded(c, "Update", [&] { c.Update(); }); });
    _routines.ResumeDue();
    RunDueTimers();
    for (EngineModule* m : _modules) m->Animate(*this, t.deltaTime, t.unscaledDeltaTime);
    RunHook(_lateUpdaters, Component::HOOK_LATE_UPDATE,
            [](Component& c) { Guarded(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    for (EngineModule* m : _modules) m->AfterLateUpdate(*this);
    for (EngineModule* m : _modules) m->Render(*this);

    // End-of-frame routines run before the flush, so they can still reach objects destroyed during
    // this frame.
    _routines.ResumeEndOfFrame();
    FlushDestroyed();
    // Unload requests made while this loop runs land in a fresh list and wait for the next frame.
    for (auto& op : std::exchange(_pendingUnloads, {})) {
        // The scene may be gone already, through a Single load or an earlier request for the same
        // name; the operation is then simply reported as done.
        if (Scene* s = GetScene(op->sceneName)) {
            for (GameObject* r : s->RootObjects()) Destroy(r);
            FlushDestroyed();
            s->_loaded = false;
            if (_activeScene == s) _activeScene = nullptr;
        }
        std::erase_if(_scenes, [](const std::unique_ptr<Scene>& s) { return !s->_loaded; });
        // The oldest scene left takes over as the active one.
        if (!_activeScene && !_scenes.empty()) _activeScene = _scenes.front().get();
        op->isDone = true;
        op->completed.Invoke();
    }
    FrameEnded.Invoke();
    for (EngineModule* m : _modules) m->EndOfFrame(*this);
}

Subscription World::StartTimer(double milliseconds, std::function<void()> fn, bool unscaled) {
    const double now = unscaled ? Time::realtimeSinceStartup() : Time::time();
    // Cancelling goes by id, since entries move within _timers and a pointer to one would not stay
    // valid.
    const uint64_t id = ++_nextTimerId;
    // Due as a point on the chosen clock: 250 ms started at time 10 is due at 10.25. A scaled
    // timer therefore stands still at time scale 0, an unscaled one does not.
    _timers.push_back({id, now + milliseconds / 1000.0, unscaled, std::move(fn)});
    World* self = this;
    return Subscription([self, id] {
        // The handle can outlive the world, so the captured pointer is used only while this world
        // is the current one.
        if (World::Instance() == self)
            std::erase_if(self->_timers, [id](const PendingTimer& t) { return t.id == id; });
    });
}

void World::RunDueTimers() {
    std::vector<PendingTimer> due;
    std::erase_if(_timers, [&](PendingTimer& t) {
        const double now = t.unscaled ? Time::realtimeSinceStartup() : Time::time();
        if (now < t.due) return false;
        // Due timers are moved out before the first one runs, because a callback may start or
        // cancel timers and change _timers. A timer started by a callback waits for the next frame
        // even with no delay. Those due together run in the order they were started.
        due.push_back(std::move(t));
        return true;
    });
    for (auto& t : due) t.fn();
}

void World::SetApplicationPaused(bool paused) {
    _paused = paused;
    const size_t count = _components.size();
    // Walks by index, as a hook may add components and make the vector reallocate. The stored
    // count leaves newcomers out, and the second test covers a list that has shrunk.
    for (size_t i = 0; i < count && i < _components.size(); ++i) {
        Component* c = _components[i];
        if (c->_awoken && c->IsActiveAndEnabled())
            Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
    ApplicationPaused.Invoke(paused);
}

void World::SetApplicationFocused(bool focused) {
    const size_t count = _components.size();
    // The same guarded walk as for pausing, but no state is kept and no event is raised.
    for (size_t i = 0; i < count && i < _components.size(); ++i) {
        Component* c = _components[i];
        if (c->_awoken && c->IsActiveAndEnabled())
            Guarded(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    }
}

void World::Quit() {
    // Only announces the wish to quit; nothing is stopped or torn down here.
    Quitting.Invoke();
}

void World::NotifyLayerChanged(GameObject& o) {
    for (EngineModule* m : _modules) m->LayerChanged(*this, o);
}

void World::NotifyParentChanged(GameObject& o) {
    // InstantiateInto clears the flag and sends the notices itself, and DeleteObject sets it to
    // unlink a dying root quietly.
    if (o._constructing) return;
    for (EngineModule* m : _modules) m->ParentChanged(*this, o);
}

}  // namespace engine
