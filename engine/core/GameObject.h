#pragma once
// An object of the world: name, tag, layer, active flag, a Transform, and its components.
// Created by World::CreateObject or Instantiate; destroyed by World::Destroy at the end of the
// frame. Children follow their parent's activation and destruction.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class World;
class Scene;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    World& world() const { return _world; }
    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    int layer() const { return _layer; }
    /// Layer changes take effect in physics at the next step.
    void SetLayer(int layer);
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return _activeSelf; }
    /// This object and every parent are active. Kept up to date by SetActive and re-parenting, so
    /// asking costs nothing (a copy being built by Instantiate walks its parents instead).
    bool activeInHierarchy() const { return _constructing ? ParentsActive() : _activeInHierarchy; }
    /// Deactivating disables the components of this object and all its children (OnDisable runs)
    /// and stops their routines; reactivating enables them again.
    void SetActive(bool active);

    Scene* scene() const { return _scene; }
    bool IsBeingDestroyed() const { return _destroyPending; }

    /// Adds a component; its Awake/OnEnable run at once when the object is active.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c), true);
        return raw;
    }
    /// Adds a component of a registered type by name; nullptr when the name is unknown.
    Component* AddComponentByName(std::string_view typeName);

    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Searches this object, then its descendants depth first.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : _transform.Children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &_transform; t; t = t->Parent())
            if (auto* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    /// Called by Transform after a re-parent: activation may have changed.
    void OnParentChanged();

private:
    friend class World;
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* child : _transform.Children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c, bool runHooks);
    void RefreshActivation();  // brings component enable state in line with activeInHierarchy
    bool ParentsActive() const;
    void UpdateActiveInHierarchy();  // this object and its subtree, no hooks
    void RunActivationHooks();

    World& _world;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    Scene* _scene = nullptr;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;      // ParentsActive(), as of the last refresh
    bool _lastActiveInHierarchy = false;  // what the components were last told
    bool _destroyPending = false;
    bool _constructing = false;  // an Instantiate copy whose fields are not all set yet
};

}  // namespace engine
