#pragma once

#include "BaseFrame/Navigation/SceneController.h"
#include "engine/inject/Inject.h"

namespace Lurewick {

class BuffEffectionViewModel;
class MissionViewModel;
class TemplateSystem;

/// The scene in which the player spends all the time after the title: the 3D world, the views that stay up across
/// pages, and the hooks that turn gains and losses anywhere into mission progress. All of them are bound in the scene's
/// container, this controller too.
class GameSceneController : public SceneController {
    COMPONENT(GameSceneController);

public:
    void InstallBindings() override;
    Task<> InitializeAsync(Parameters parameters) override;
    std::optional<Configuration> GetRootViewConfiguration() override;

    /// Announces buffs as they end. A fight suspends it.
    void StartCheckBuffTime();
    void StopCheckTime();

protected:
    void OnDestroy() override;
    Task<> LoadWorldAsync();
    Task<> LoadUiAsync();

private:
    template <class T>
    Task<> SpawnAndBindAsync(std::string templateName, Transform* parent);
    void HookMissionProgress();
    void AnnounceEndedBuffs();

    Inject<TemplateSystem> _templateSystem;
    Inject<MissionViewModel> _missionVm;
    Inject<BuffEffectionViewModel> _buffVm;

    /// They hang on the navigation, which outlives the scene.
    std::vector<Ref<Transform>> _headUpViews;
    CancellationSource _buffWatch;
};

}  // namespace Lurewick
