#pragma once
// The runtime: owns every GameObject, the scenes, the routines and the frame loop.
//
// One World is live at a time (World::Instance()); tests make a fresh one per case. Frame()
// runs one frame in this order:
//   1. the frame counter advances; modules' BeginFrame (network answers, input); pending scene loads complete
//   2. fixed steps: while a whole 0.02 s of scaled time is due (counted in microseconds): every
//      started component's FixedUpdate, then each module's FixedStep
//   3. Start of every component that became live since, then every started component's Update
//   4. routines resume
//   5. modules animate (tweens)
//   6. LateUpdate, then modules' AfterLateUpdate (camera follow runs in LateUpdate)
//   7. modules render
//   8. end-of-frame routines, deferred destruction, scene unloads, prefs flush hook, modules'
//      EndOfFrame

#include "engine/core/EngineModule.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/HookList.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Subject.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Template;
class TemplateLibrary;

/// A loaded scene: its root objects live and die with it.
class Scene {
public:
    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _loaded; }
    std::vector<GameObject*> RootObjects() const;

private:
    friend class World;
    std::string _name;
    bool _loaded = false;
    bool _unloading = false;
};

/// The progress of an asynchronous scene load or unload.
struct SceneOperation {
    std::string sceneName;
    bool isDone = false;
    bool failed = false;
    Event<> completed;
};

class World {
public:
    explicit World(TemplateLibrary* templates = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Instance();

    // ---- Objects ----
    /// A new empty, active object (at the top level of the active scene, or under parent).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Copies a template; the copies' Awake and OnEnable run before this returns.
    GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
    /// Copies a template by path ("props/Chair.json"); logs and returns nullptr when it is
    /// missing or invalid.
    GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
    /// Deferred to the end of the frame. Destroying twice is harmless.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Deletes at once (tests and teardown only; never inside a hook of that object).
    void DestroyImmediate(GameObject* object);
    /// Keeps a top-level object alive across scene unloads.
    void DontDestroyOnLoad(GameObject* object);

    GameObject* Find(std::string_view name) const;
    std::vector<GameObject*> FindObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType() const {
        for (auto& o : _objects)
            if (!o->IsBeingDestroyed() && o->activeInHierarchy())
                if (auto* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : _objects)
            if (!o->IsBeingDestroyed() && o->activeInHierarchy())
                for (auto* c : o->GetComponents<T>()) out.push_back(c);
        return out;
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }

    // ---- Scenes ----
    enum class LoadMode { Single, Additive };
    /// Loads "scenes/<name>.json" over the next frame; Single unloads the other scenes first.
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);
    Scene* GetScene(std::string_view name) const;
    Scene* ActiveScene() const { return _activeScene; }
    void SetActiveScene(Scene* scene) { _activeScene = scene; }
    /// Runs before the first scene load begins (a start-up hook for services).
    void AddStartupHook(std::function<void()> hook);

    // ---- Frame ----
    /// One frame with the given real seconds since the previous one (the host measures it, or
    /// passes Time::VIRTUAL_FRAME_SECONDS headless).
    void Frame(double realDeltaSeconds);
    void AddModule(EngineModule* module);
    void RemoveModule(EngineModule* module);
    /// How far this frame is from the latest fixed step towards the next, in [0, 1): the scaled
    /// time accumulated since that step over the step's length. Drawing places simulated bodies
    /// this far between their poses at the last two steps; game logic never needs it.
    float FixedStepAlpha() const;
    RoutineScheduler& Routines() { return _routines; }
    /// A one-shot timer: calls fn once, in the routine phase of the first frame at which the
    /// given milliseconds of game time (or real time, when unscaled) have passed. Disposing the
    /// subscription first cancels it.
    [[nodiscard]] Subscription StartTimer(double milliseconds, std::function<void()> fn,
                                          bool unscaled = false);
    TemplateLibrary& Templates() { return *_templates; }
    /// Application paused (focus lost, minimised) or resumed: calls OnApplicationPause on every
    /// live component and raises ApplicationPaused.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);
    bool IsApplicationPaused() const { return _paused; }
    Event<bool> ApplicationPaused;
    /// Raised at the end of every frame (the stored-settings flush listens here).
    Event<> FrameEnded;
    /// Last-chance hook before the program exits: flushes etc.
    Event<> Quitting;
    void Quit();

    // Internal: called by GameObject and Component.
    void RegisterComponent(Component* c);
    /// Something a waiting component's Start depends on changed: an object's activation, a
    /// component's enabled flag or its Awake. Until it does, the waiting ones are not looked at.
    void NoteStartConditionsChanged() { ++_startConditions; }
    /// A component's started, enabled or destroyed flag or its object's activity changed: puts it
    /// on or takes it off the per-frame hook lists.
    void RefreshLive(Component& c);
    void NotifyLayerChanged(GameObject& o);
    void NotifyParentChanged(GameObject& o);

private:
    Scene* EnsureActiveScene();
    void CompleteSceneOperations();
    void RunFixedSteps();
    void RunStarts();
    template <typename Fn>
    void RunHook(HookList& list, uint8_t hook, Fn&& fn);
    void ForgetComponents(const std::function<bool(Component*)>& gone);
    void FlushDestroyed();
    void DeleteObject(GameObject* o);
    GameObject* InstantiateInto(const Template& t, Transform* parent, Scene* scene);

    std::unique_ptr<TemplateLibrary> _ownedTemplates;
    TemplateLibrary* _templates;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;  // creation order; nulls compacted at end of frame
    // The live components that may have each per-frame hook, in creation order; one whose type
    // turns out to have only the base's empty hook leaves that list after its first call.
    HookList _updaters, _fixedUpdaters, _lateUpdaters;
    uint64_t _creations = 0;
    std::vector<Component*> _pendingStart;
    // Counters of what can let a pending component start, and their values at the last look.
    uint64_t _startConditions = 0, _registrations = 0;
    uint64_t _startConditionsSeen = ~uint64_t(0), _registrationsSeen = ~uint64_t(0);
    std::vector<GameObject*> _destroyQueue;
    std::vector<Component*> _componentDestroyQueue;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    Scene _dontDestroy;
    std::vector<std::pair<std::shared_ptr<SceneOperation>, LoadMode>> _pendingLoads;
    std::vector<std::shared_ptr<SceneOperation>> _pendingUnloads;
    std::vector<std::function<void()>> _startupHooks;
    bool _startupDone = false;
    std::vector<EngineModule*> _modules;
    RoutineScheduler _routines;
    struct PendingTimer {
        uint64_t id;
        double due;
        bool unscaled;
        std::function<void()> fn;
    };
    void RunDueTimers();
    std::vector<PendingTimer> _timers;
    uint64_t _nextTimerId = 0;
    int64_t _fixedAccumulatorMicros = 0;
    bool _paused = false;
    World* _previous = nullptr;
};

}  // namespace engine
