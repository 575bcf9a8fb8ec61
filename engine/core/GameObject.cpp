/*
 * Keeps an object's activation state and its components' hooks in step. A change to the active
 * flag or the parent first updates the flags of the whole subtree, then a second pass calls Awake,
 * OnEnable or OnDisable where a component's state differs from what it was last told. Components
 * added later go through Attach, which runs the same hooks at once if the object has already been
 * told it is active.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), _world(world), _transform(*this) {}

GameObject::~GameObject() = default;

bool GameObject::ParentsActive() const {
    for (const Transform* t = &_transform; t; t = t->Parent())
        if (!t->gameObject()._activeSelf) return false;
    return true;
}

// Works from the top down, because each child reads its parent's flag, which must already be new.
void GameObject::UpdateActiveInHierarchy() {
    _world.NoteStartConditionsChanged();
    const Transform* parent = _transform.Parent();
    const bool was = _activeInHierarchy;
    _activeInHierarchy = _activeSelf && (!parent || parent->gameObject().activeInHierarchy());
    if (_activeInHierarchy != was)
        for (auto& c : _components) _world.RefreshLive(*c);
    for (Transform* child : _transform.Children()) child->gameObject().UpdateActiveInHierarchy();
}

void GameObject::SetLayer(int layer) {
    if (layer == _layer) return;
    _layer = layer;
    _world.NotifyLayerChanged(*this);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshActivation();
}

// Activation is settled before the world hears of the new parent.
void GameObject::OnParentChanged() {
    RefreshActivation();
    _world.NotifyParentChanged(*this);
}

void GameObject::RefreshActivation() {
    if (_constructing) return;
    // Every flag below is right before the first hook runs, so a hook sees the new state.
    UpdateActiveInHierarchy();
    RunActivationHooks();
}

// Compares with what the components were last told, so repeated calls run no hook twice.
void GameObject::RunActivationHooks() {
    if (_constructing) return;
    const bool active = activeInHierarchy() && !_destroyPending;
    if (active != _lastActiveInHierarchy) {
        // Set before the hooks: a component added by one is then started by Attach, and when the
        // loop reaches it, its own flags keep it from being started again.
        _lastActiveInHierarchy = active;
        // Index loop: a hook may add components to this object.
        for (size_t i = 0; i < _components.size(); ++i) {
            Component& c = *_components[i];
            if (active) {
                if (!c._awoken) {
                    // Marked before the call, so Awake runs once even if it throws or triggers
                    // another refresh.
                    c._awoken = true;
                    _world.NoteStartConditionsChanged();
                    Guarded(c, "Awake", [&] { c.Awake(); });
                }
                if (c._enabled && !c._enableCalled && !c._destroyPending) {
                    c._enableCalled = true;
                    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
                }
            } else {
                if (c._enableCalled) {
                    c._enableCalled = false;
                    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
                }
                // Stops routines even for components that were disabled and so get no OnDisable.
                _world.Routines().StopOwnedBy(c.Id());
            }
        }
    }
    // Children copy the vector: a hook may re-parent (which refreshes what it moved).
    std::vector<Transform*> children = _transform.Children();
    for (Transform* child : children) child->gameObject().RunActivationHooks();
}

void GameObject::Attach(std::unique_ptr<Component> c, bool runHooks) {
    Component* raw = c.get();
    raw->_gameObject = this;
    if (raw->_typeName.empty())
        if (const ComponentType* type = ComponentRegistry::Get().FindByType(typeid(*raw)))
            raw->_typeName = type->name;
    _components.push_back(std::move(c));
    _world.RegisterComponent(raw);
    // Tests what the components were last told, not the current flag. If the activation pass has
    // yet to run here, it will start this component itself.
    if (runHooks && _lastActiveInHierarchy) {
        raw->_awoken = true;
        _world.NoteStartConditionsChanged();
        Guarded(*raw, "Awake", [&] { raw->Awake(); });
        if (raw->_enabled && !raw->_enableCalled && !raw->_destroyPending) {
            raw->_enableCalled = true;
            Guarded(*raw, "OnEnable", [&] { raw->OnEnable(); });
        }
    }
}

Component* GameObject::AddComponentByName(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Get().Find(typeName);
    if (!type) {
        Log::Error("no component type named '{}' (on '{}')", typeName, name);
        return nullptr;
    }
    auto c = type->create();
    // Set before Attach, which then skips its lookup by type, and Awake already sees the name.
    c->_typeName = type->name;
    Component* raw = c.get();
    Attach(std::move(c), true);
    return raw;
}

}  // namespace engine
