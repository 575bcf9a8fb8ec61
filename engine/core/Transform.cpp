/*
 * Keeps a tree of local poses and works out world values on demand. A changed local value goes
 * through MarkDirty, which flags the subtree, raises the version counters and queues watched
 * transforms; the matrix is rebuilt at the next LocalToWorld. World setters convert into the
 * parent's space and end in the local setters, so there is one path for changes.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/TransformChangeList.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint64_t g_hierarchyVersion = 0;

// Maps into [0, 360): -90 becomes 270. Values within 0.0005 of a full turn become 0, so a rounding
// error such as -0.0001 reads as 0 and not as 359.9999.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 359.9995f) d = 0.0f;
    return d;
}
}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    // z first, then x, then y: q = qy * qx * qz.
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    // Decompose R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row] in glm.
    float sx = -m[2][1];
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about a quarter of a degree of x = ±90, y and z turn about the same axis and only
        // their combination is known. z is set to 0 and y takes it all: (90, 30, 10) reads back as
        // about (90, 20, 0), the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

// Only the change list is told. Links to parent and children stay as they are, so
// World::DeleteObject unlinks the top object first and deletes its subtree as a whole.
Transform::~Transform() {
    if (_changeList) _changeList->Forget(*this);
}

uint64_t Transform::HierarchyVersion() {
    return g_hierarchyVersion;
}

void Transform::MarkDirty() {
    // Ancestors did not move themselves, so only their subtree version rises, not their own
    // version or dirty flag.
    for (Transform* p = _parent; p; p = p->_parent) ++p->_subtreeVersion;
    MarkDirtyDown();
}

void Transform::MarkDirtyDown() {
    _dirty = true;
    ++_version;
    ++_subtreeVersion;
    // The flag keeps a transform that changes many times between two takes in the queue once.
    if (_changeList && !_changeQueued) _changeList->Queue(*this);
    for (Transform* c : _children) c->MarkDirtyDown();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    _localPosition = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& q) {
    _localRotation = glm::normalize(q);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
    _localScale = s;
    MarkDirty();
}
glm::vec3 Transform::LocalEulerAngles() const {
    return QuatToEuler(_localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

const glm::mat4& Transform::LocalToWorld() const {
    if (_dirty) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                          glm::scale(glm::mat4(1.0f), _localScale);
        // The recursion refreshes dirty ancestors first. As MarkDirtyDown reaches the whole
        // subtree, a clean transform can rely on clean ancestors and return its cached matrix
        // without a walk.
        _world = _parent ? _parent->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _world;
}

glm::vec3 Transform::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

glm::quat Transform::Rotation() const {
    glm::quat q = _localRotation;
    // Built from the quaternions and not from the matrix, so scale and shear in the chain do not
    // disturb it.
    for (const Transform* p = _parent; p; p = p->_parent) q = p->_localRotation * q;
    return glm::normalize(q);
}

glm::vec3 Transform::LossyScale() const {
    glm::vec3 s = _localScale;
    for (const Transform* p = _parent; p; p = p->_parent) s *= p->_localScale;
    return s;
}

void Transform::SetPosition(const glm::vec3& p) {
    // Needs a parent matrix that can be inverted, so no zero scale above.
    SetLocalPosition(_parent ? glm::vec3(glm::inverse(_parent->LocalToWorld()) * glm::vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * q : q);
}

glm::vec3 Transform::EulerAngles() const {
    return QuatToEuler(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorld()) * glm::vec4(world, 1.0f));
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
    // Multiplying on the right turns about the transform's own axes; on the left it would turn
    // about the parent's.
    SetLocalRotation(_localRotation * EulerToQuat(localEulerDegrees));
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as a child of itself; SetParent relies on that to
    // refuse itself as parent.
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

bool Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == _parent) return true;
    if (parent && parent->IsChildOf(this)) return false;
    ++g_hierarchyVersion;
    // The world pose must be read before _parent changes, since it is derived from the old chain.
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    if (keepWorld) {
        glm::vec3 parentScale = parent ? parent->LossyScale() : glm::vec3(1.0f);
        // Divides by the size of the parent scale and puts the sign back: world 2 under -4 gives
        // -0.5, and -0.5 * -4 is 2 again. The floor avoids dividing by zero, and a zero parent
        // scale gives 0. Written directly, as the two setters below mark the change.
        _localScale = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-9f)) * glm::sign(parentScale);
        SetRotation(worldRot);
        SetPosition(worldPos);
    } else {
        MarkDirty();
    }
    _owner.OnParentChanged();
    return true;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // Only direct children are compared and the first match is taken without going back: with
        // two children named "Frame", "Frame/Door" looks in the first alone. An empty path returns
        // this transform.
        for (Transform* c : cur->_children) {
            if (c->_owner.name == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

}  // namespace engine
