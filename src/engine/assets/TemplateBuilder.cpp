/*
 * Builds a tree of game objects from expanded markup in two passes. AddObject walks the elements
 * recursively, makes an object and a Node for each that is not component data, adds its components
 * as Pieces and applies plain attributes. Attributes that name references are only noted, because
 * their targets may come later in the file. Build then goes over the finished nodes, where
 * BindReferences looks up ids through FindIds and FindBelow, and CheckLinks runs the components'
 * own checks. Both passes share _nodes and _byId, which are never cleared, so a builder serves for
 * one Build.
 */
#include "engine/assets/TemplateBuilder.h"

#include "engine/animation/Animator.h"
#include "engine/assets/TemplateLinks.h"
#include "engine/core/Text.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

using Member = ComponentType::Member;

constexpr std::string_view AttachedPrefix = "with:";
/// What the builder itself reads of an element.
constexpr std::array OwnAttributes{"id", "as", "name", "active", "controller", "with", "tag", "layer"};
/// Using one of their attributes is enough to get these components.
constexpr std::array ImpliedComponents{"LocalizedText", "EventLinks", "LayoutElement", "CanvasGroup", "Animator"};

/// The ids of an element that are not its object's name.
class FurtherIds : public Component {
    COMPONENT(FurtherIds);

public:
    std::vector<std::string> ids;
};
DESCRIBE(FurtherIds, Component) { BIND(ids); }

/// Gives a failure of the step the place in the file that it comes from.
template <class Step>
auto At(const SourceLine& where, std::string_view what, Step step) {
    // A ContentError already names its place, often a more exact one, so it passes unchanged.
    // Other standard exceptions get this place and keep their message.
    try {
        return step();
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& error) {
        throw ContentError(where, fmt::format("{}: {}", what, error.what()));
    }
}

const Member* FindSetting(const ComponentType& type, std::string_view name) {
    const Member* member = type.FindMember(name);
    return member && member->kind != MemberKind::Handler ? member : nullptr;
}

bool IsReference(const Member* member) {
    // Null is allowed, so that the result of a failed member lookup can be passed straight in.
    return member && (member->kind == MemberKind::Reference || member->kind == MemberKind::ReferenceList);
}

std::string SettingsOf(const ComponentType& type) {
    std::vector<std::string> names;
    for (const Member* member : type.Members()) {
        if (member->kind != MemberKind::Handler) names.push_back(member->name);
    }
    return fmt::format("{} has {}", type.Name(), names.empty() ? "none" : Join(names, ", "));
}

bool TrySet(auto& piece, std::string_view name, const Markup::Attribute& attribute) {
    // False means that the component has no such setting, and the caller may try the next one. A
    // value that cannot be applied throws instead.
    const Member* member = FindSetting(piece.component->DescribedType(), name);
    if (IsReference(member)) {
        piece.namedIds[member] = &attribute;
    } else if (member) {
        At(attribute.Where, attribute.Name, [&] { member->Apply(*piece.component, attribute.Value); });
    }
    return member != nullptr;
}

}  // namespace

bool HasId(const GameObject& object, std::string_view id) {
    if (object.Name() == id) return true;
    const auto* further = object.GetComponent<FurtherIds>();
    return further && std::ranges::count(further->ids, id) > 0;
}

GameObject* TemplateBuilder::Build(const Markup& root, const std::string& name, Transform* parent, bool isInterface) {
    try {
        AddObject(root, nullptr, parent, isInterface);
        // AddObject records an element before its children, so the front node is the root.
        GameObject* object = _nodes.front().object;
        if (!root.Has("name") && !root.Has("id")) object->SetName(name);
        // The whole tree exists by now, so a reference can reach an element that is written after
        // it.
        for (const Node& node : _nodes) {
            for (const Piece& piece : node.pieces) BindReferences(node, piece);
            CheckLinks(node);
        }
        return object;
    } catch (...) {
        // The other objects hang below the root and go with it. Without a node, the failure came
        // before the root was recorded.
        if (!_nodes.empty()) DestroyImmediate(_nodes.front().object);
        throw;
    }
}

void TemplateBuilder::AddObject(const Markup& element, const Node* parent, Transform* under, bool isInterface) {
    const std::string kind = element.Get("as", element.Tag);
    const bool isBare = kind == "node" || kind == "object";
    const ComponentType* type = ComponentType::Find(kind);
    if (!type && !isBare) element.Fail(fmt::format("<{}> is neither a part nor a component", kind));
    // <node> switches to interface objects and <object> back to plain ones. Other elements go on
    // as their parent did, unless their type is a UiComponent, which switches too. The children
    // start from the outcome.
    isInterface = isBare ? kind == "node" : isInterface || type->Is(UiComponent::StaticType());

    const auto ids = Words(element.Get("id"));
    // With id="icon badge" and no name, the object is called "icon", and AddIds keeps "badge" as a
    // further id.
    const std::string name = element.Get("name", ids.empty() ? element.Tag : ids.front());
    // The root starts inactive whatever its markup says; Template::Instantiate reads its `active`
    // flag once everything is bound.
    const bool active = parent && element.Flag("active", true);
    GameObject* object =
        isInterface ? GameObject::Create<RectTransform>(name, under, active) : GameObject::Create(name, under, active);
    // Parent pointers, _byId and this reference all point into _nodes. A deque leaves its elements
    // in place when it grows at the end; a vector would move them.
    Node& node = _nodes.emplace_back(object, &element, parent);
    // A tag with a capital first letter counts as a scope, even without a `controller`.
    node.isScope = element.Has("controller") || std::isupper(static_cast<unsigned char>(element.Tag[0]));
    object->SetTag(element.Get("tag"));
    object->SetLayer(RoundToInt(element.Number("layer", parent ? static_cast<float>(parent->object->Layer()) : 0)));
    AddIds(node);

    // An attribute goes to the first of these that has it.
    if (!isBare) AddComponent(node, kind, element);
    // The order of the pieces decides who gets an attribute: the element's own component, then the
    // transform, then those from `controller` and `with`.
    node.pieces.push_back({object->GetTransform(), &element});
    for (const std::string& added : Words(element.Get("controller") + " " + element.Get("with")))
        AddComponent(node, added, element);
    for (const auto& attribute : element.Attributes) {
        if (std::ranges::count(OwnAttributes, attribute.Name) == 0) SetAttribute(node, attribute);
    }
    // Text inside an element is treated as an attribute called `text` and finds its component by
    // the same search.
    if (!element.Text.empty()) SetAttribute(node, {"text", element.Text, element.Where});

    for (const Markup& child : element.Children) {
        // A child is one of three things: a component for this object, data that one of its
        // components reads, or an object of its own. Attributes are set by now, so a reader is
        // asked after it has its settings.
        if (child.Tag.starts_with(AttachedPrefix)) {
            AddAttached(node, child);
        } else if (!OfferData(node, child)) {
            AddObject(child, &node, object->GetTransform(), isInterface);
        }
    }
}

void TemplateBuilder::AddIds(const Node& node) {
    auto ids = Words(node.element->Get("id"));
    // All ids are listed here, but not a bare `name`, so an element without an id cannot be the
    // target of a reference.
    for (const std::string& id : ids) _byId.emplace(id, &node);
    std::erase(ids, node.object->Name());
    if (!ids.empty()) node.object->AddComponent<FurtherIds>()->ids = std::move(ids);
}

TemplateBuilder::Piece& TemplateBuilder::AddComponent(Node& node, const std::string& typeName, const Markup& element) {
    const ComponentType* type = ComponentType::Find(typeName);
    auto component = type ? type->Make() : nullptr;
    if (!component) element.Fail(fmt::format("there is no component '{}' that can be made", typeName));
    // The returned reference stays good when more pieces are added, since they are kept in a
    // deque.
    return node.pieces.emplace_back(node.object->AddComponent(std::move(component)), &element);
}

void TemplateBuilder::AddAttached(Node& node, const Markup& element) {
    Piece& piece = AddComponent(node, element.Tag.substr(AttachedPrefix.size()), element);
    for (const auto& attribute : element.Attributes) {
        // Attributes of a `with:` element are for its component alone: no other piece is tried and
        // no implied component is added.
        if (TrySet(piece, attribute.Name, attribute)) continue;
        if (attribute.Name != "enabled") {
            throw ContentError(attribute.Where, fmt::format("unknown attribute '{}' ({})", attribute.Name,
                                                            SettingsOf(piece.component->DescribedType())));
        }
        piece.component->SetEnabled(element.Flag("enabled"));
    }
    auto* reader = dynamic_cast<MarkupReader*>(piece.component);
    for (const Markup& child : element.Children) {
        // Children here have to be data for the component, since the element has no object to put
        // them under.
        if (!reader || !At(child.Where, child.Tag, [&] { return reader->ReadChild(child); })) {
            child.Fail(fmt::format("<{}> takes no <{}>", element.Tag, child.Tag));
        }
    }
}

void TemplateBuilder::SetAttribute(Node& node, const Markup::Attribute& attribute) {
    // "Type.name" is for that component alone.
    const std::size_t dot = attribute.Name.find('.');
    // Without a dot, npos + 1 wraps to 0 and the whole name is kept. "Animator.speed" gives the
    // type "Animator" and the name "speed".
    const std::string name = attribute.Name.substr(dot + 1);
    const ComponentType* wanted =
        dot == std::string::npos ? &Component::StaticType() : ComponentType::Find(attribute.Name.substr(0, dot));
    std::vector<std::string> known;
    for (Piece& piece : node.pieces) {
        const ComponentType& type = piece.component->DescribedType();
        // An unknown type before the dot leaves `wanted` null, so no piece matches and the search
        // ends in the error below.
        if (!wanted || !type.Is(*wanted)) continue;
        if (TrySet(piece, name, attribute)) return;
        // A plain "enabled" stops at the first piece, so another component needs its type in
        // front. Flag is asked with the full name, because the markup has it that way.
        if (name == "enabled") return piece.component->SetEnabled(node.element->Flag(attribute.Name));
    }
    for (const char* implied : ImpliedComponents) {
        const ComponentType* type = ComponentType::Find(implied);
        // The setting is looked up on the type before anything is added, so a misspelt attribute
        // leaves no component behind. A later attribute finds the added one among the pieces and
        // does not add a second.
        if (!type || !wanted || !type->Is(*wanted) || !FindSetting(*type, name)) continue;
        TrySet(AddComponent(node, implied, *node.element), name, attribute);
        return;
    }
    for (const Piece& piece : node.pieces) known.push_back(SettingsOf(piece.component->DescribedType()));
    throw ContentError(attribute.Where, fmt::format("unknown attribute '{}' ({})", attribute.Name, Join(known, "; ")));
}

bool TemplateBuilder::OfferData(Node& node, const Markup& child) {
    // A <clip> is enough to get an Animator, which has to be there before the readers are asked.
    if (child.Tag == "clip" && !node.object->GetComponent<Animator>()) AddComponent(node, "Animator", *node.element);
    return std::ranges::any_of(node.pieces, [&](const Piece& piece) {
        auto* reader = dynamic_cast<MarkupReader*>(piece.component);
        return reader && At(child.Where, child.Tag, [&] { return reader->ReadChild(child); });
    });
}

void TemplateBuilder::BindReferences(const Node& node, const Piece& piece) const {
    const ComponentType& type = piece.component->DescribedType();
    for (const Member* member : type.Members()) {
        if (!IsReference(member)) continue;
        const auto named = piece.namedIds.find(member);
        const bool isNamed = named != piece.namedIds.end();
        const auto fail = [&](const std::string& why) {
            throw ContentError(isNamed ? named->second->Where : piece.element->Where,
                               fmt::format("{}.{}: {}", type.Name(), member->name, why));
        };
        if (isNamed && named->second->Value == "none") continue;
        // A field that the markup does not mention looks for its own name: `icon` binds to the
        // element with id="icon". It may stay unbound if it is optional, while an id that was
        // written out has to exist.
        const bool required = isNamed || !member->optional;
        for (const std::string& id :
             isNamed ? Words(ReplaceAll(named->second->Value, ",", " ")) : std::vector{member->name}) {
            // Only a search by the field's own name passes that name on, for the claims in
            // FindBelow. The last argument lets required references look above this node, while
            // optional ones stay below it.
            const Nodes found = FindIds(node, id, isNamed ? "" : member->name, required);
            if (found.empty() && required) fail("no element has the id '" + id + "'");
            // Several matches are fine for a list, which takes them all, but ambiguous for a
            // single reference.
            if (found.size() > 1 && member->kind == MemberKind::Reference) {
                fail(fmt::format("both {} and {} have the id '{}'", found[0]->element->Where.ToString(),
                                 found[1]->element->Where.ToString(), id));
            }
            for (const Node* target : found) {
                if (!member->Bind(*piece.component, *target->object)) {
                    fail(fmt::format("<{}> at {} is not of the field's type", target->element->Tag,
                                     target->element->Where.ToString()));
                }
            }
        }
    }
}

/// "card/icon" is every `icon` in every `card`.
TemplateBuilder::Nodes TemplateBuilder::FindIds(const Node& from, const std::string& path, const std::string& field,
                                                bool searchAbove) const {
    if (path == "self") return {&from};
    Nodes found;
    // The path is taken apart from its end: "a/b/c" first finds "a/b", then `c` below each result.
    // As "self" is the node itself, "self/icon" searches below it and never climbs.
    if (const std::size_t slash = path.rfind('/'); slash != std::string::npos) {
        for (const Node* outer : FindIds(from, path.substr(0, slash), field, searchAbove)) {
            std::ranges::copy(FindBelow(*outer, path.substr(slash + 1), field), std::back_inserter(found));
        }
        return found;
    }
    // The search widens by one parent at a time and stops at the first level with a match, so near
    // elements win over far ones.
    for (const Node* top = &from; top && found.empty(); top = searchAbove ? top->parent : nullptr) {
        found = FindBelow(*top, path, field);
    }
    return found;
}

/// The elements with the id that lie inside the fewest other controllers. One that an inner component has a field for
/// is that component's alone.
TemplateBuilder::Nodes TemplateBuilder::FindBelow(const Node& top, const std::string& id,
                                                  const std::string& field) const {
    const auto claims = [&](const Piece& piece) {
        return IsReference(piece.component->DescribedType().FindMember(field));
    };
    Nodes nearest;
    int fewestScopes = std::numeric_limits<int>::max();
    // Entries with the same id keep the order in which they were added, so a list is filled in the
    // order of the file.
    for (auto [entry, end] = _byId.equal_range(id); entry != end; ++entry) {
        int scopes = 0;
        const Node* step = entry->second;
        while (step && step != &top) {
            // The walk goes from the candidate up to `top` and counts the scopes strictly between
            // them; neither end counts. With one `title` directly below `top` and another inside a
            // <Card>, the counts are 0 and 1, and the first is chosen.
            step = step->parent;
            if (!step || step == &top) break;
            scopes += step->isScope;
            // A component in between with a reference field of this name owns the element, so the
            // candidate is dropped. A null step also stands for a candidate that is not below
            // `top` at all.
            if (std::ranges::any_of(step->pieces, claims)) step = nullptr;
        }
        if (!step || scopes > fewestScopes) continue;
        // A closer match throws out what was gathered before; equal counts stay side by side.
        if (scopes < fewestScopes) nearest.clear();
        fewestScopes = scopes;
        nearest.push_back(entry->second);
    }
    return nearest;
}

void TemplateBuilder::CheckLinks(const Node& node) {
    for (const Piece& piece : node.pieces) {
        // The piece's own element gives the place, so a fault in a `with:` component points there
        // and not at the object's element.
        At(piece.element->Where, piece.element->Tag, [&] {
            if (const auto* animator = dynamic_cast<Animator*>(piece.component)) animator->Check();
            if (const auto* links = dynamic_cast<EventLinks*>(piece.component)) links->Check();
        });
    }
}

}  // namespace Engine
