#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

/// An object's place in the hierarchy and in space. Every GameObject has exactly one.
class Transform : public Component {
    COMPONENT(Transform);

public:
    Transform* Parent() const { return parent; }
    /// Null makes it a root of the active scene. By default the local values are kept, not the place in the world.
    void SetParent(Transform* newParent, bool keepWorldPlace = false);
    /// Copy this before a loop that changes the hierarchy.
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* Child(int index) const { return children.at(index); }
    /// A direct child, or a descendant by "a/b/c"; null when there is none.
    Transform* Find(std::string_view path) const;
    /// The first descendant of that name at any depth.
    Transform* FindDescendant(std::string_view name) const;
    /// True for itself too.
    bool IsChildOf(const Transform* ancestor) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    virtual Vector3 LocalPosition() const { return localPosition; }
    virtual void SetLocalPosition(Vector3 value);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 LocalEulerAngles() const { return ToEuler(localRotation); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Euler(degrees)); }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value);

    Vector3 Position() const { return LocalToWorld()[3]; }
    void SetPosition(Vector3 value);
    Quaternion Rotation() const;
    void SetRotation(Quaternion value);
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Euler(degrees)); }
    Vector3 WorldScale() const;

    Vector3 Forward() const { return Rotation() * VectorForward; }
    Vector3 Right() const { return Rotation() * VectorRight; }
    Vector3 Up() const { return Rotation() * VectorUp; }
    void LookAt(Vector3 point, Vector3 up = VectorUp) { SetRotation(LookRotation(point - Position(), up)); }

    /// Cached until something moves.
    const Matrix4& LocalToWorld() const;
    Vector3 TransformPoint(Vector3 local) const { return LocalToWorld() * Vector4(local, 1); }
    /// Zero while the scale is.
    Vector3 InverseTransformPoint(Vector3 world) const;

protected:
    /// A subclass calls this whenever its LocalPosition() changes.
    void MarkMoved();
    virtual void OnParentChanged() {}
    /// A child was added, removed, reordered, activated or deactivated.
    virtual void OnChildrenChanged() {}
    /// The object became active or inactive in the hierarchy; before any component's hook.
    virtual void OnActiveChanged() {}
    void CopyFrom(const Component& source) override;

private:
    friend class GameObject;
    void Detach();

    Transform* parent = nullptr;
    std::vector<Transform*> children;
    /// An object lives for as long as it is in the hierarchy.
    std::shared_ptr<GameObject> heldWhileChild;
    Vector3 localPosition{0};
    Quaternion localRotation = NoRotation;
    Vector3 localScale{1};
    mutable Matrix4 localToWorld{1};
    mutable bool moved = true;
};

}  // namespace Engine
