#pragma once

#include "engine/scene/GameObject.h"

namespace Engine {

struct Markup;

/// A tree of objects as a template file describes it; docs/adding-a-screen.md has the language.
class Template {
public:
    /// Null when there is no such template. "View/home_page" and "View/home_page.prefab" are the same one.
    /// Throws ContentError for a faulty file.
    static std::shared_ptr<Template> Find(std::string name);
    /// Throws std::out_of_range where Find gives null.
    static std::shared_ptr<Template> Get(const std::string& name);
    /// Interface objects from a text, with the theme's parts and styles.
    static std::shared_ptr<Template> FromXml(std::string_view xml, const std::string& fileName = "inline.xml");
    static std::shared_ptr<Template> FromFile(const std::string& contentName);
    /// The content names of all template files.
    static std::vector<std::string> Files();

    Template(std::string name, std::shared_ptr<const Markup> root, bool isInterface);

    const std::string& Name() const { return _name; }
    /// New objects in the parent's local space, with all fields bound before any hook runs. The root is active as it
    /// was authored unless `active` is false. Throws ContentError, and then leaves nothing behind.
    GameObject* Instantiate(Transform* parent, bool active = true) const;

private:
    std::string _name;
    std::shared_ptr<const Markup> _root;
    bool _isInterface;
};

using TemplatePtr = std::shared_ptr<Template>;

/// For a component whose element holds data as well as objects: clips, options, the nodes of a behaviour tree.
/// A clone gets that data through CopyFrom.
class MarkupReader {
public:
    /// Is offered each child element; false leaves it to become an object. Report faults with Markup::Fail.
    virtual bool ReadChild(const Markup& child) = 0;

protected:
    ~MarkupReader() = default;
};

/// Whether a template gave the object this id. The first of an element's ids is also the object's name.
bool HasId(const GameObject& object, std::string_view id);

/// Calls the handler of that name on the nearest object, from `start` upwards, that has one. False when none has.
bool CallHandler(const GameObject& start, std::string_view name, std::string_view argument = {});

}  // namespace Engine
