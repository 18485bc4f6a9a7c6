/*
 * Turns template names, files and XML text into shared Template objects, and those into game
 * objects. Find has the library locate a name and passes the file to FromFile, which expands its
 * markup once and keeps the result for later calls. FromXml expands its text too but keeps
 * nothing. Instantiate has a TemplateBuilder make new objects from the stored markup.
 */
#include "engine/assets/Template.h"

#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TemplateLibrary.h"
#include "engine/core/PerRun.h"
#include "engine/scene/ComponentType.h"

namespace Engine {
namespace {

struct Templates {
    Templates() {
        for (const auto& [name, hex] : Palette()) DefineColor(name, TryParsePaint(hex).value());
    }

    TemplateLibrary library;
    std::map<std::string, TemplatePtr> byFile;
};

}  // namespace

TemplatePtr Template::Find(std::string name) {
    if (name.ends_with(".prefab")) name.resize(name.rfind('.'));
    const auto file = PerRun<Templates>().library.Locate(name);
    return file ? FromFile(*file) : nullptr;
}

TemplatePtr Template::Get(const std::string& name) {
    TemplatePtr found = Find(name);
    if (!found) throw std::out_of_range("Missing template '" + name + "'");
    return found;
}

TemplatePtr Template::FromXml(std::string_view xml, const std::string& fileName) {
    auto root = std::make_shared<Markup>(PerRun<Templates>().library.Expand(Markup::Parse(xml, fileName)));
    return std::make_shared<Template>(std::filesystem::path(fileName).stem(), std::move(root), true);
}

TemplatePtr Template::FromFile(const std::string& contentName) {
    Templates& templates = PerRun<Templates>();
    // The entry stays null when expanding throws, so the next call tries again.
    TemplatePtr& known = templates.byFile[contentName];
    if (!known) {
        auto root = std::make_shared<Markup>(templates.library.Expand(templates.library.Source(contentName)));
        known = std::make_shared<Template>(std::filesystem::path(contentName).stem(), std::move(root),
                                           contentName.starts_with("views/"));
    }
    return known;
}

std::vector<std::string> Template::Files() { return PerRun<Templates>().library.Files(); }

Template::Template(std::string name, std::shared_ptr<const Markup> root, bool isInterface)
    : _name(std::move(name)), _root(std::move(root)), _isInterface(isInterface) {}

GameObject* Template::Instantiate(Transform* parent, bool active) const {
    // A builder gathers the nodes of one build, so each call takes a new one. It leaves the root
    // inactive, which puts activation after the binding.
    GameObject* root = TemplateBuilder().Build(*_root, _name, parent, _isInterface);
    root->SetActive(active && _root->Flag("active", true));
    return root;
}

}  // namespace Engine
