/*
 * Builds, activates, clones and tears down trees of objects, and decides the order in which their
 * components' hooks run. A change of activity first updates the state of the subtree and collects
 * the affected components; only then do hooks run. Cloning builds the whole copy under an inactive
 * root and fills in its fields before activating it. Destroy merely queues, while DestroyImmediate
 * runs the teardown at once and leaves the memory to the world's graveyard.
 */
#include "engine/scene/GameObject.h"

#include "engine/async/Time.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Lists a parent before its children. The starting object is included even if it is inactive, and
// skipping an inactive child skips all below it.
void CollectSubtree(GameObject* object, bool includeInactive, std::vector<GameObject*>& objects) {
    objects.push_back(object);
    for (const Transform* child : object->GetTransform()->Children()) {
        if (includeInactive || child->IsActiveSelf()) CollectSubtree(child->GetGameObject(), includeInactive, objects);
    }
}

using ComponentPairs = std::vector<std::pair<const Component*, Component*>>;

// Makes the objects and components without their field values, and records each original with its
// copy for Clone to use afterwards.
GameObject* CloneStructure(const GameObject& source, Transform* parent, bool active, CloneMap& copies,
                           ComponentPairs& pairs) {
    const auto make = [&](const Component& original) {
        auto copy = original.DescribedType().Make();
        const Component* made = copy.get();
        // A class without a description is run-time state, such as a helper that code has added.
        if (!made || typeid(*made) != typeid(original)) return std::shared_ptr<Component>();
        copies[&original] = copy.get();
        pairs.emplace_back(&original, copy.get());
        return copy;
    };
    auto transform = std::static_pointer_cast<Transform>(make(*source.GetTransform()));
    if (!transform) throw std::logic_error("the transform of " + source.Path() + " has no description");
    GameObject* object = GameObject::Create(std::move(transform), source.Name(), parent, active);
    object->SetLayer(source.Layer());
    object->SetTag(source.Tag());
    copies[&source] = object;
    // The first component is the transform, which Create has already added.
    for (const auto& component : std::span(source.Components()).subspan(1)) {
        if (auto copy = make(*component)) object->AddComponent(std::move(copy));
    }
    // When the parent lies inside the source's own subtree, the new copy turns up among the
    // children visited here. Without the check it would be cloned again without end. The list is
    // copied because cloning can add to it.
    for (const Transform* child : std::vector(source.GetTransform()->Children())) {
        const bool isTheCopy = std::ranges::find(pairs, child, &ComponentPairs::value_type::second) != pairs.end();
        if (isTheCopy) continue;
        CloneStructure(*child->GetGameObject(), object->GetTransform(), child->IsActiveSelf(), copies, pairs);
    }
    return object;
}

}  // namespace

GameObject* GameObject::Create(std::shared_ptr<Transform> transform, std::string name, Transform* parent, bool active) {
    auto& world = Detail::World::Get();
    const auto object = std::make_shared<GameObject>();
    object->name = std::move(name);
    object->scene = world.activeScene;
    object->transform = transform.get();
    object->AddComponent(std::move(transform));
    world.roots.push_back(object);
    object->transform->SetParent(parent);
    // Comes last, so that hooks find the object with its name, scene, transform and parent in
    // place.
    object->SetActive(active);
    return object.get();
}

std::string GameObject::Path() const {
    return transform->Parent() ? transform->Parent()->GetGameObject()->Path() + "/" + name : name;
}

void GameObject::SetActive(bool active) {
    if (std::exchange(activeSelf, active) == active) return;
    if (transform->parent) transform->parent->OnChildrenChanged();
    SettleActive();
}

void GameObject::SettleActive() {
    std::vector<Component*> affected;
    CollectActiveChanges(!transform->parent || transform->parent->IsActiveInHierarchy(), affected);
    // Any hook may switch objects again, so each step looks at the state of that moment.
    for (Component* component : affected) component->CreateIfDue();
    for (Component* component : affected) {
        if (!component->IsActiveInHierarchy()) component->StopAllRoutines();
        component->SettleEnabled();
    }
}

void GameObject::CollectActiveChanges(bool parentActive, std::vector<Component*>& affected) {
    const bool active = parentActive && activeSelf && !dying;
    // An object whose state stays the same ends the descent, since its children depend on the
    // change only through it. Children add their components before the parent does, which gives
    // the hooks their order.
    if (std::exchange(activeInHierarchy, active) == active) return;
    transform->OnActiveChanged();
    for (const Transform* child : transform->children) child->GetGameObject()->CollectActiveChanges(active, affected);
    for (const auto& component : components) affected.push_back(component.get());
}

// Climbs to the root and marks only that, so the whole tree persists together.
void GameObject::MakePersistent() {
    if (transform->parent) {
        transform->parent->GetGameObject()->MakePersistent();
    } else {
        persistent = true;
    }
}

Component* GameObject::AddComponent(std::shared_ptr<Component> component) {
    if (!IsAlive()) throw DeadReference("a component was added to the destroyed object " + name);
    component->gameObject = this;
    components.push_back(component);
    // On an active object OnCreate runs, and OnEnable if the component is enabled, before this
    // returns; on an inactive one both wait for SettleActive.
    component->CreateIfDue();
    component->SettleEnabled();
    return component.get();
}

std::vector<GameObject*> GameObject::Subtree(bool includeInactive) const {
    std::vector<GameObject*> objects;
    CollectSubtree(const_cast<GameObject*>(this), includeInactive, objects);
    return objects;
}

void GameObject::TearDown() {
    const std::vector<GameObject*> objects = Subtree();
    auto& graveyard = Detail::World::Get().graveyard;
    // All objects are marked and held before any hook runs: a nested DestroyImmediate on one of
    // them then does nothing, and the raw pointers stay valid.
    for (GameObject* object : objects) {
        object->dying = true;
        graveyard.push_back(object->shared_from_this());
    }
    // Since dying objects count as inactive, this disables the components of the active ones
    // before the first OnDestroy.
    SettleActive();
    for (GameObject* object : objects) {
        for (const auto& component : std::vector(object->components)) component->RunDestroyHook();
    }
    if (transform->IsAlive()) transform->Detach();
    for (GameObject* object : objects) {
        object->transform->parent = nullptr;
        object->transform->children.clear();
        object->transform->heldWhileChild.reset();
    }
    // Lives end only after all the hooks and the unlinking, so an OnDestroy can still use the
    // other objects of the subtree.
    for (GameObject* object : objects) {
        for (const auto& component : std::vector(object->components)) component->EndLife();
        object->EndLife();
    }
}

void Destroy(GameObject* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        Timer::After(delay, object, [object] { Destroy(object); });
    } else {
        Detail::World::Get().doomed.emplace_back(object);
    }
}

void Destroy(Component* component) {
    if (component) Detail::World::Get().doomed.emplace_back(component);
}

void DestroyImmediate(GameObject* object) {
    if (object && !object->dying) object->TearDown();
}

void DestroyImmediate(Component* component) {
    if (!component || component->dying) return;
    GameObject* object = component->GetGameObject();
    // An object relies on its transform for its path, parent and activity, so it cannot lose it
    // alone.
    if (component == object->transform) {
        throw std::logic_error("the transform of " + object->Path() + " cannot be destroyed; destroy its object");
    }
    // Keeps the component alive past the erase below, which drops the object's own pointer to it.
    Detail::World::Get().graveyard.push_back(component->shared_from_this());
    component->RunDestroyHook();
    std::erase_if(object->components, [component](const auto& held) { return held.get() == component; });
    component->EndLife();
    component->gameObject = nullptr;
}

GameObject* Clone(const GameObject* source, Transform* parent) {
    CloneMap copies;
    ComponentPairs pairs;
    GameObject* root = CloneStructure(*source, parent, false, copies, pairs);
    // Fields are copied in a second pass because a reference may point anywhere in the subtree, so
    // all copies must exist first. A reference to a cloned child is redirected to its copy; one to
    // an object outside still points to the original.
    for (const auto& [original, copy] : pairs) {
        original->DescribedType().CopyFields(*original, *copy, copies);
        copy->enabled = original->enabled;
        copy->CopyFrom(*original);
    }
    // Activation comes last, so OnCreate sees copied fields. The clone of an inactive source stays
    // inactive and its hooks wait.
    root->SetActive(source->IsActiveSelf());
    return root;
}

}  // namespace Engine
