#pragma once

#include "BaseFrame/Views/ViewController.h"
#include "kit/widgets/ScrollViews.h"

namespace Engine {
class Figure;
class Image;
class RecyclingList;
class Text;
class TweenAnimation;
}  // namespace Engine

namespace Lurewick {

namespace MasterData {
struct Management;
struct Supporter;
}  // namespace MasterData

/// The equipped main character, with a line that suggests what to do next.
class HomeGuideDetail : public Component {
    COMPONENT(HomeGuideDetail);

public:
    /// Draws a new line each time.
    Task<> SetGuide(const MasterData::Supporter* newMcData);
    void OnLocalize();
    /// Gives the portrait back to the catalog, if there is one.
    void DestroyMcPortrait();

private:
    void OnCreate() override;
    Task<> ShowPortrait();
    std::string GetGuideDescription(const MasterData::Management& row) const;
    void ClickGuideButton();
    void ClickNpcPortraitButton();

    Ref<GameObject> mcObject;
    Ref<Transform> mcAnchor;
    Ref<Text> mcNameText, mcDialogText, shortcutLocalize;
    Ref<Image> shortcutImage, shortcutArrow;
    Ref<TweenAnimation> dialogTween;
    Ref<Button> npcPortraitButton, guideButton;

    const MasterData::Supporter* _mcData = nullptr;
    const MasterData::Management* _selectedManagement = nullptr;
    Ref<Figure> _portrait;
};

/// Those who have news on the home page.
class NpcNoticeSubController : public SubViewController {
    COMPONENT(NpcNoticeSubController);

    void OnPush(Parameters parameters) override;
    void OnLanguageChanged() override { Fill(); }
    void Fill();

    Ref<RecyclingList> npcNoticeScroll;
};

/// The box that fills with matches played, one mark each.
class BattleRepeatRewardController : public SubViewController {
    COMPONENT(BattleRepeatRewardController);

public:
    void ShowRewards();

private:
    void OnCreate() override;
    void OnPush(Parameters parameters) override;
    bool IsFull() const;
    Task<> Claim();

    Ref<Text> rewardAmountLabel;
    std::vector<Ref<GameObject>> rewardCountObjs;
    Ref<GameObject> rewardBoxEffect;
    Ref<Button> getRewardButton;
    Ref<Image> backgroundImage;
};

/// A scrolling tab with a mark for new content.
class NoticeScrollTabCellController : public ScrollTabCellController {
    COMPONENT(NoticeScrollTabCellController);

public:
    struct NoticeScrollTabCellInfo : ScrollTabCellInfo {
        NoticeScrollTabCellInfo(bool isNew, int index, bool isSelected, bool isClickable, std::string labelText,
                                std::function<void(int)> clickAction)
            : ScrollTabCellInfo(index, isSelected, isClickable, std::move(labelText), std::move(clickAction)),
              IsNew(isNew) {}

        bool IsNew;
    };

    void SetupCell(int index, const std::any& content) override;

private:
    Ref<GameObject> newObj;
};

}  // namespace Lurewick
