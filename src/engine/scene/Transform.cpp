/*
 * Keeps the hierarchy and the places of its objects. A child is owned through its own
 * heldWhileChild and a root through the world's list, so each move between parents hands that
 * reference over. Local values are the source of truth; the world matrix is derived on demand and
 * cached until MarkMoved() flags it. World setters convert into the parent's space and then go
 * through the local setters.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/ComponentType.h"
#include "engine/scene/World.h"

namespace Engine {

DESCRIBE(Transform, Component) {
    type.Attribute("position", &Self::SetLocalPosition);
    type.Attribute("rotation", &Self::SetLocalEulerAngles);
    type.Attribute("scale", &Self::SetLocalScale);
}

void Transform::SetParent(Transform* newParent, bool keepWorldPlace) {
    GameObject* object = GetGameObject();
    if (newParent == parent || object->dying) return;
    // This check and the next come before any change, so a throw leaves the hierarchy as it was.
    if (newParent && newParent->GetGameObject()->dying) throw DeadReference("the new parent is being destroyed");
    if (newParent && newParent->IsChildOf(this)) {
        throw std::logic_error(object->Path() + " cannot become its own descendant");
    }
    // Read before detaching, while the former parent still counts.
    const Vector3 position = keepWorldPlace ? Position() : Vector3();
    const Quaternion rotation = keepWorldPlace ? Rotation() : NoRotation;
    const Vector3 scale = keepWorldPlace ? WorldScale() : Vector3();

    // Detach() drops the hierarchy's reference, perhaps the last one, so this keeps the object
    // alive until its new place holds it.
    auto held = std::static_pointer_cast<GameObject>(object->shared_from_this());
    Detach();
    parent = newParent;
    if (parent) {
        heldWhileChild = std::move(held);
        parent->children.push_back(this);
    } else {
        auto& world = Detail::World::Get();
        // A new root joins the active scene, whichever it came from, and has to be made persistent
        // again.
        object->scene = world.activeScene;
        object->persistent = false;
        world.roots.push_back(std::move(held));
    }
    MarkMoved();
    OnParentChanged();
    if (parent) parent->OnChildrenChanged();

    if (keepWorldPlace) {
        SetPosition(position);
        SetRotation(rotation);
        // Divides axis by axis: a world scale of 2 below a parent of 4 becomes 0.5. If the parent
        // is flat on some axis, the local scale stays as it was.
        const Vector3 above = parent ? parent->WorldScale() : Vector3(1);
        if (above.x * above.y * above.z != 0) SetLocalScale(scale / above);
    }
    // Left until last, so that the object already has its final parent and place when its activity
    // is settled.
    object->SettleActive();
}

// The caller must hold the object, since both branches release the hierarchy's reference to it.
void Transform::Detach() {
    if (Transform* former = std::exchange(parent, nullptr)) {
        std::erase(former->children, this);
        heldWhileChild.reset();
        former->OnChildrenChanged();
    } else {
        std::erase_if(Detail::World::Get().roots, [this](const auto& root) { return root->GetTransform() == this; });
    }
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    for (Transform* child : children) {
        if (child->GetGameObject()->Name() != path.substr(0, slash)) continue;
        if (slash == path.npos) return child;
        // Names may repeat among siblings: for "a/b", a first "a" without a "b" is passed over and
        // the next "a" is tried.
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Goes depth first, so a match deep below the first child wins over a direct child further on.
Transform* Transform::FindDescendant(std::string_view name) const {
    for (Transform* child : children) {
        if (child->GetGameObject()->Name() == name) return child;
        if (Transform* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    return this == ancestor || (parent && parent->IsChildOf(ancestor));
}

int Transform::SiblingIndex() const {
    return parent ? static_cast<int>(std::ranges::find(parent->children, this) - parent->children.begin()) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& siblings = parent->children;
    std::erase(siblings, this);
    // The index counts without the moved child: in a, b, c, moving a to 1 gives b, a, c. Clamping
    // lets a huge index mean last.
    siblings.insert(siblings.begin() + Clamp(index, 0, static_cast<int>(siblings.size())), this);
    parent->OnChildrenChanged();
}

void Transform::SetLocalPosition(Vector3 value) {
    localPosition = value;
    MarkMoved();
}

void Transform::SetLocalRotation(Quaternion value) {
    localRotation = value;
    MarkMoved();
}

void Transform::SetLocalScale(Vector3 value) {
    localScale = value;
    MarkMoved();
}

void Transform::SetPosition(Vector3 value) { SetLocalPosition(parent ? parent->InverseTransformPoint(value) : value); }

Quaternion Transform::Rotation() const { return parent ? parent->Rotation() * localRotation : localRotation; }

void Transform::SetRotation(Quaternion value) {
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * value : value);
}

// Multiplies per axis and ignores rotation, so below a rotated, unevenly scaled parent it can
// differ from the matrix.
Vector3 Transform::WorldScale() const { return parent ? parent->WorldScale() * localScale : localScale; }

const Matrix4& Transform::LocalToWorld() const {
    if (moved) {
        Matrix4 local = glm::mat4_cast(localRotation);
        for (int axis = 0; axis < 3; ++axis) local[axis] *= localScale[axis];
        local[3] = Vector4(LocalPosition(), 1);
        // Refreshes the parent first, so a clean transform never has a marked ancestor.
        // MarkMoved() relies on that when it stops early.
        localToWorld = parent ? parent->LocalToWorld() * local : local;
        moved = false;
    }
    return localToWorld;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // A flattened matrix has no inverse. SetPosition() below such a parent therefore sets the
    // local position to zero.
    if (glm::determinant(LocalToWorld()) == 0) return Vector3(0);
    return glm::inverse(LocalToWorld()) * Vector4(world, 1);
}

void Transform::MarkMoved() {
    // Below a moved transform all are marked already.
    if (std::exchange(moved, true)) return;
    for (Transform* child : children) child->MarkMoved();
}

// Copies the local place only, not the parent or children. The source must be a Transform, as the
// cast is unchecked.
void Transform::CopyFrom(const Component& source) {
    const auto& other = static_cast<const Transform&>(source);
    localPosition = other.localPosition;
    localRotation = other.localRotation;
    localScale = other.localScale;
    MarkMoved();
}

}  // namespace Engine
