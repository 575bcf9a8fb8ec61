#pragma once
// Position, rotation and scale of a GameObject, relative to its parent.
//
// Units: world units; rotations as quaternions, Euler angles in degrees applied in the order
// z, then x, then y (so a rotation about z alone is a flip in the x-y plane). World values are
// derived from the parent chain and cached until something above changes.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class TransformChangeList;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _owner; }

    // Local values, relative to the parent.
    const glm::vec3& LocalPosition() const { return _localPosition; }
    const glm::quat& LocalRotation() const { return _localRotation; }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World values.
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    /// The world scale, ignoring any shear a rotated non-uniform parent would add.
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const { return glm::inverse(LocalToWorld()); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

    void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
    void Rotate(const glm::vec3& localEulerDegrees);

    // Hierarchy.
    Transform* Parent() const { return _parent; }
    /// Re-parents; with keepWorld the world pose stays where it is (the default), otherwise the
    /// local values are kept. A null parent moves the object to the top level. Refuses (and
    /// returns false) a parent that is this transform or one of its descendants.
    bool SetParent(Transform* parent, bool keepWorld = true);
    const std::vector<Transform*>& Children() const { return _children; }
    size_t ChildCount() const { return _children.size(); }
    Transform* GetChild(size_t i) const { return i < _children.size() ? _children[i] : nullptr; }
    /// Finds a descendant by a '/'-separated path of names ("Frame/Door"); nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* Root();

    /// Raised (as a counter) whenever the world pose changes; cheap change detection for caches.
    uint64_t Version() const { return _version; }
    /// Raised whenever the world pose of this transform or of anything under it changes: one
    /// look tells a cache of a whole subtree (a room's bounds) that nothing in it moved.
    uint64_t SubtreeVersion() const { return _subtreeVersion; }
    /// Raised whenever any transform anywhere changes its parent.
    static uint64_t HierarchyVersion();

    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    friend class TransformChangeList;
    void MarkDirty();      // this pose changed: it and its subtree, and its ancestors' subtree versions
    void MarkDirtyDown();  // this subtree only

    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _world{1.0f};
    mutable bool _dirty = true;
    uint64_t _version = 0;
    uint64_t _subtreeVersion = 0;
    TransformChangeList* _changeList = nullptr;  // told when the world pose changes
    bool _changeQueued = false;                  // already on _changeList's queue
};

}  // namespace engine
