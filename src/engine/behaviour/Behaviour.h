#pragma once

#include <any>
#include <map>

#include "engine/assets/Template.h"
#include "engine/reactive/Observable.h"
#include "engine/scene/GameObject.h"

namespace Engine {

class TreeTask;

/// Values by name that a tree shares with its tasks and with the code around it. Objects are `Ref<GameObject>`.
class TreeVariables {
public:
    /// A value as a template wrote it; whoever reads it decides its type.
    struct Written {
        std::string Text;
    };

    /// Those of all trees.
    static TreeVariables& Global();

    void Set(const std::string& name, std::any value) { _values[name] = std::move(value); }
    void SetObject(const std::string& name, GameObject* object) { Set(name, Ref(object)); }
    /// Null when there is none.
    const std::any* Find(const std::string& name) const;
    /// False for one that was never set.
    bool IsTrue(const std::string& name) const {
        const bool* flag = std::any_cast<bool>(Find(name));
        return flag && *flag;
    }

private:
    std::map<std::string, std::any> _values;
};

/// `<behaviour>`: a behaviour tree. Its children are `<variable name value>` and one task (see TreeTask.h).
/// `<variable name value global="true">` names one of all trees' variables, which the tree then reads and sets there;
/// its value stands in for as long as no tree or code has set it.
///
/// While it is enabled it ticks once a frame, also when game time is paused, until its root task ends; with
/// `restartWhenComplete` it then starts over. Disabling or destroying it ends the tasks that are running.
class Behaviour : public Component, public MarkupReader {
    COMPONENT(Behaviour);

public:
    Behaviour();
    ~Behaviour() override;

    bool IsRunning() const { return _isRunning; }
    /// Ends what is running, and begins again at the next tick.
    void Restart();

    /// Its own variable, or else the global one. Throws std::out_of_range when neither exists.
    const std::any& Variable(const std::string& name) const;
    /// Its own variable, unless it has named that one as all trees'.
    void SetVariable(const std::string& name, std::any value);
    bool GetBool(const std::string& name);
    /// The element of that id that is nearest to the tree. Throws std::out_of_range when there is none.
    GameObject* FindObject(std::string_view id) const;

    void SendEvent(const std::string& name) { _events[name].Emit(); }
    Observable<> Event(const std::string& name) { return _events[name]; }

    bool ReadChild(const Markup& child) override;

    TreeVariables Variables;
    /// Both come just before the first tick of a run.
    Signal Started, Restarted;

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Stop();

    bool _restartWhenComplete = false;
    /// The global variables that it names, with the values that stand in for them.
    std::map<std::string, std::any> _globalDefaults;

    std::unique_ptr<TreeTask> _root;
    std::map<std::string, Signal> _events;
    const Signal* _dueAnnouncement = nullptr;
    bool _isRunning = false;
    bool _isTicking = false;
    bool _isStopDue = false;
};

}  // namespace Engine
