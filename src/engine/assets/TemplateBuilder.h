#pragma once

#include "engine/assets/Markup.h"
#include "engine/scene/ComponentType.h"

#include <deque>
#include <map>

namespace Engine {

/// Makes the objects of one written-out template, sets their attributes and binds their references.
class TemplateBuilder {
public:
    /// The root is left inactive. Throws ContentError, and then leaves nothing behind.
    GameObject* Build(const Markup& root, const std::string& name, Transform* parent, bool isInterface);

private:
    /// A component, and the ids that its element named for references.
    struct Piece {
        Component* component;
        const Markup* element;
        std::map<const ComponentType::Member*, const Markup::Attribute*> namedIds;
    };
    struct Node {
        GameObject* object;
        const Markup* element;
        const Node* parent;
        std::deque<Piece> pieces;
        /// It has a controller of its own, so its ids are first of all that one's.
        bool isScope = false;
    };
    using Nodes = std::vector<const Node*>;

    void AddObject(const Markup& element, const Node* parent, Transform* under, bool isInterface);
    void AddIds(const Node& node);
    Piece& AddComponent(Node& node, const std::string& typeName, const Markup& element);
    void AddAttached(Node& node, const Markup& element);
    void SetAttribute(Node& node, const Markup::Attribute& attribute);
    bool OfferData(Node& node, const Markup& child);

    void BindReferences(const Node& node, const Piece& piece) const;
    Nodes FindIds(const Node& from, const std::string& path, const std::string& field, bool searchAbove) const;
    Nodes FindBelow(const Node& top, const std::string& id, const std::string& field) const;
    static void CheckLinks(const Node& node);

    std::deque<Node> _nodes;
    std::multimap<std::string, const Node*> _byId;
};

}  // namespace Engine
