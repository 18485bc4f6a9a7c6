/*
 * Runs a tree of tasks frame by frame and resolves the variables they use. ReadChild fills the
 * variables and builds the root from markup; OnEnable and Restart then mark the tree as running,
 * and OnUpdate ticks the root and acts on its status. A stop asked for during a tick is only
 * noted, and carried out when the tick has returned.
 */
#include "engine/behaviour/Behaviour.h"

#include "engine/behaviour/TreeTask.h"
#include "engine/core/PerRun.h"

namespace Engine {

TreeVariables& TreeVariables::Global() { return PerRun<TreeVariables>(); }

// The pointer leads into the map: adding other names leaves it valid, while setting the same name
// changes what it shows.
const std::any* TreeVariables::Find(const std::string& name) const {
    const auto found = _values.find(name);
    return found == _values.end() ? nullptr : &found->second;
}

DESCRIBE(Behaviour, Component) {
    type.Tag("behaviour");
    BIND(_restartWhenComplete);
}

// Defined here because the unique_ptr to the root needs the complete TreeTask, which the header
// only declares.
Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

bool Behaviour::ReadChild(const Markup& child) {
    if (child.Tag == "variable") {
        child.AllowOnly({"name", "value", "global"});
        TreeVariables::Written value{child.Require("value")};
        if (child.Has("global") && child.Get("global") == "true") {
            // Kept apart from the global values, so that loading a template never overwrites what
            // a tree or code has set.
            _globalDefaults[child.Require("name")] = std::move(value);
        } else {
            Variables.Set(child.Require("name"), std::move(value));
        }
    } else {
        if (_root) child.Fail("a tree has one root task");
        _root = TreeTask::Build(*this, child);
    }
    return true;
}

const std::any& Behaviour::Variable(const std::string& name) const {
    const auto global = _globalDefaults.find(name);
    if (global != _globalDefaults.end()) {
        const std::any* value = TreeVariables::Global().Find(name);
        return value ? *value : global->second;
    }
    const std::any* value = Variables.Find(name);
    if (!value) value = TreeVariables::Global().Find(name);
    if (!value) throw std::out_of_range("The tree " + GetGameObject()->Path() + " has no variable " + name);
    return *value;
}

// A name not declared global is written to the tree itself, and from then on hides a global
// variable of that name.
void Behaviour::SetVariable(const std::string& name, std::any value) {
    (_globalDefaults.contains(name) ? TreeVariables::Global() : Variables).Set(name, std::move(value));
}

bool Behaviour::GetBool(const std::string& name) { return Shared<bool>(*this, {}, name).Value(); }

GameObject* Behaviour::FindObject(std::string_view id) const {
    // Searches the tree's own object and what is below it, then the same from each parent upwards,
    // so the closest scope wins.
    for (const Transform* scope = GetTransform(); scope; scope = scope->Parent()) {
        for (GameObject* object : scope->GetGameObject()->Subtree()) {
            if (HasId(*object, id)) return object;
        }
    }
    throw std::out_of_range("The tree " + GetGameObject()->Path() + " finds no element " + std::string(id));
}

void Behaviour::OnEnable() {
    _isRunning = _root != nullptr;
    _dueAnnouncement = &Started;
}

void Behaviour::OnDisable() { Stop(); }

void Behaviour::Restart() {
    Stop();
    // During a tick, Stop has only noted the stop. The tree counts as running again, and OnUpdate
    // ends the old run before the next one begins.
    _isRunning = _root && IsActiveAndEnabled();
    _dueAnnouncement = &Restarted;
}

/// A task may close the very view that holds its tree; the tasks then end once the tick has unwound.
void Behaviour::Stop() {
    _isRunning = false;
    if (_isTicking) {
        _isStopDue = true;
    } else if (_root) {
        _root->Abort();
    }
}

void Behaviour::OnUpdate() {
    if (!_isRunning) return;
    // Cleared before it is emitted, so a listener that calls Restart leaves a new announcement for
    // the next frame.
    if (const Signal* announcement = std::exchange(_dueAnnouncement, nullptr)) announcement->Emit();

    _isTicking = true;
    TaskStatus status = TaskStatus::Inactive;
    try {
        status = _root->Tick();
    } catch (...) {
        // The flags must fall before Stop, which would otherwise put the abort off instead of
        // ending the tasks now.
        _isTicking = _isStopDue = false;
        Stop();
        throw;
    }
    _isTicking = false;

    // This comes before the status: after a Restart from within the tick, a root that has just
    // ended must not stop the new run.
    if (std::exchange(_isStopDue, false)) {
        _root->Abort();
    } else if (status != TaskStatus::Running) {
        _restartWhenComplete ? Restart() : Stop();
    }
}

}  // namespace Engine
