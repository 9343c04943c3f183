#pragma once
// Position, rotation and scale of a scene object, and its place in the
// hierarchy. Every scene object has exactly one transform, which lives inside
// it. World values are cached and recomputed lazily after a change above.
#include <string_view>

#include "platform/core/matrix4x4.h"
#include "platform/core/quaternion.h"
#include "platform/core/vector3.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner; }

    // Local values, relative to the parent.
    const Vector3& localPosition() const { return localPos; }
    const Quaternion& localRotation() const { return localRot; }
    const Vector3& localScale() const { return localScl; }
    Vector3 localEulerAngles() const { return localRot.eulerAngles(); }
    void SetLocalPosition(const Vector3& value);
    void SetLocalRotation(const Quaternion& value);
    void SetLocalScale(const Vector3& value);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // World values.
    Vector3 position() const;
    Quaternion rotation() const;
    /// Product of the scales up the chain (exact without rotated non-uniform
    /// scale); cached with the world values.
    Vector3 lossyScale() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& world, const Quaternion& rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    /// Turns the object so that its forward axis points along `direction`.
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Vector3 TransformPoint(const Vector3& local) const { return localToWorldMatrix().MultiplyPoint3x4(local); }
    Vector3 InverseTransformPoint(const Vector3& world) const;
    /// Rotation only.
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(rotation()) * world; }
    /// Rotation and scale.
    Vector3 TransformVector(const Vector3& local) const { return localToWorldMatrix().MultiplyVector(local); }

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    // Hierarchy.
    Transform* parent() const;
    Transform& root();
    int childCount() const;
    Transform* GetChild(int index) const;
    /// Finds a descendant by a slash-separated path of names ("Head/Jaw").
    Transform* Find(std::string_view path) const;
    /// `worldPositionStays`: keep the world position, rotation and scale
    /// (adjusting the local ones); otherwise keep the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;
    /// `node` is this transform or below it.
    bool Holds(const Transform& node) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class ChangedTransforms;
    void MarkDirty();
    void Recompute() const;

    GameObject* owner;
    Vector3 localPos;
    Quaternion localRot;
    Vector3 localScl = Vector3::one();

    mutable bool dirty = true;
    mutable Matrix4x4 world;
    mutable Quaternion worldRot;
    mutable Vector3 worldScl = Vector3::one();

    int watchers = 0;   // see ChangedTransforms
    int listedAt = -1;  // index in the changed list, -1 when not on it
};

}  // namespace engine
