#pragma once
// Object identity and safe references.
//
// Every GameObject and Component is an Object with a slot in one registry. A Ref<T> holds the
// slot index and its generation; once the object is gone the generation moves on and the Ref
// reads as empty, so a component may keep a reference to another object without dangling.

#include <cstdint>
#include <vector>

namespace engine {

/// A packed (index, generation) pair. Zero is the empty id.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool IsEmpty() const { return generation == 0; }
    constexpr uint64_t Packed() const { return (uint64_t(generation) << 32) | index; }
    static constexpr ObjectId FromPacked(uint64_t v) {
        return {uint32_t(v & 0xffffffffu), uint32_t(v >> 32)};
    }
    friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return _id; }

    /// The live object of an id, or nullptr once it was deleted.
    static Object* Find(ObjectId id);

private:
    ObjectId _id;
};

/// A reference that reads as empty once its object is deleted. T derives from Object.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _id(object ? object->Id() : ObjectId{}) {}
    template <typename U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _id(other.Id()) {}

    /// The object, or nullptr when it is gone or was never set.
    T* Get() const { return static_cast<T*>(Object::Find(_id)); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a._id == b._id; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    ObjectId _id;
};

}  // namespace engine
