#pragma once

#include "engine/assets/Markup.h"
#include "engine/behaviour/Behaviour.h"
#include "engine/scene/ComponentType.h"

/// Lets templates use a task class as an element of its name. The class reads its attributes as its members are made:
///
///     struct Say : TreeTask {
///         using TreeTask::TreeTask;
///         int line = Field("line", 0);
///         Shared<bool> loud = Bind("loud", false);
///         void OnStart() override { ... }
///     };
///     TREE_TASK(Say);
#define TREE_TASK(Name)                                                                                               \
    static const bool Name##Registered =                                                                              \
        ::Engine::TreeTask::Register(#Name, [](::Engine::TaskSource& source) -> std::unique_ptr<::Engine::TreeTask> { \
            return std::make_unique<Name>(source);                                                                    \
        })

namespace Engine {

NAMED_ENUM(TaskStatus, Inactive, Failure, Success, Running);

/// The element that a task is made from. A task takes out what it understands; anything left over is a fault.
struct TaskSource {
    Behaviour& Tree;
    Markup Element;
};

/// A task's field that is either written out or, as "$name", a variable. An object is written as its id.
template <class T>
class Shared {
public:
    Shared(Behaviour& tree, std::any value, std::string variable = {})
        : _tree(&tree), _value(std::move(value)), _variable(std::move(variable)) {}

    /// Throws for a variable that is missing or of another type.
    T Value() const {
        const std::any& value = _variable.empty() ? _value : _tree->Variable(_variable);
        const auto* written = std::any_cast<TreeVariables::Written>(&value);
        if (!written) return std::any_cast<T>(value);
        if constexpr (std::is_same_v<T, Ref<GameObject>>) {
            return _tree->FindObject(written->Text);
        } else {
            T parsed{};
            ParseValue(written->Text, parsed);
            return parsed;
        }
    }

    void Set(T value) {
        if (_variable.empty()) {
            _value = std::move(value);
        } else {
            _tree->SetVariable(_variable, std::move(value));
        }
    }

    /// That component of the object. Throws when it has none.
    template <class C>
    C& Get() const {
        return *Ref<C>(Value()->template GetComponent<C>());
    }

private:
    Behaviour* _tree;
    std::any _value;
    std::string _variable;
};

using SharedObject = Shared<Ref<GameObject>>;

/// A node of a behaviour tree. Each run is one OnStart, an OnUpdate a tick for as long as that answers Running, and one
/// OnEnd, which also comes when the run is cut short.
///
/// The engine's own are Sequence, Selector, Parallel, ParallelComplete, Inverter, ReturnSuccess, Repeater, Wait, Idle,
/// SetBool, SetInt, SetFloat, SetActive and SendEvent.
class TreeTask {
public:
    using Factory = std::unique_ptr<TreeTask> (*)(TaskSource&);

    static bool Register(std::string name, Factory factory);
    /// Throws ContentError for an unknown task or attribute.
    static std::unique_ptr<TreeTask> Build(Behaviour& tree, const Markup& element);

    explicit TreeTask(TaskSource& source) : Tree(source.Tree), _source(&source) {}
    virtual ~TreeTask() = default;

    TaskStatus Tick();
    /// Ends it, and the tasks below it, if it is running.
    void Abort();

protected:
    virtual void OnStart() {}
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    virtual void OnEnd() {}

    /// An owner that ends with the present run.
    Owner WhileRunning() const { return _run.Token(); }
    /// A variable of a fixed name, the tree's own or a global one, that holds an object.
    SharedObject Variable(std::string name) const { return {Tree, {}, std::move(name)}; }

    // These three are for member initialisers only.
    template <class T>
    T Field(std::string_view name, T fallback = {}) {
        if (_source->Element.Has(name)) ParseValue(_source->Element.Take(name), fallback);
        return fallback;
    }
    template <class T>
    Shared<T> Bind(std::string_view name, T fallback = {}) {
        if (!_source->Element.Has(name)) return {Tree, std::move(fallback)};
        const std::string text = _source->Element.Take(name);
        if (text.starts_with('$')) return {Tree, {}, text.substr(1)};
        const Shared<T> written(Tree, TreeVariables::Written{text});
        // An object is looked for later, when the whole template exists.
        if constexpr (std::is_same_v<T, Ref<GameObject>>) {
            return written;
        } else {
            return {Tree, written.Value()};
        }
    }
    SharedObject BindObject(std::string_view name) {
        _source->Element.Require(name);
        return Bind<Ref<GameObject>>(name);
    }

    /// Makes the element's children its own.
    void AdoptChildren(std::size_t atLeast = 1, std::size_t atMost = SIZE_MAX);

    Behaviour& Tree;
    std::vector<std::unique_ptr<TreeTask>> Children;

private:
    TaskSource* _source;
    CancellationSource _run;
    bool _isRunning = false;
};

/// Running until something calls Finish.
class WaitingTask : public TreeTask {
public:
    using TreeTask::TreeTask;

protected:
    void Finish() { IsFinished = true; }
    TaskStatus OnUpdate() override { return IsFinished ? TaskStatus::Success : TaskStatus::Running; }
    void OnEnd() override { IsFinished = false; }

    bool IsFinished = false;
};

/// Runs its children one after another, as many in a tick as end at once, for as long as each succeeds.
class SequenceTask : public TreeTask {
public:
    explicit SequenceTask(TaskSource& source, TaskStatus goOnAfter = TaskStatus::Success);

protected:
    void OnStart() override { _current = 0; }
    TaskStatus OnUpdate() override;

private:
    TaskStatus _goOnAfter;
    std::size_t _current = 0;
};

}  // namespace Engine
