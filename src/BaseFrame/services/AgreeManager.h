#pragma once

#include <functional>

#include "BaseFrame/Namespace.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
class Toggle;
}  // namespace Engine

// The framework's ready-made Korean consent screen (the template "View/agree_screen"), for a game without its own.
namespace BaseFrame {

class AgreeManager;
class AgreeInfoManager;

/// One document, with the box that the player ticks.
class AgreeInfo : public Component {
    COMPONENT(AgreeInfo);

public:
    /// An empty title keeps the present one.
    void Open(const std::string& title, const std::string& explain);
    void InitScrollContentPos();
    bool IsConfirmed() const;

protected:
    void OnCreate() override;

private:
    Ref<Text> titleLabel, explainLabel;
    Ref<RectTransform> scrollContent;
    Ref<Toggle> confirmToggle;
};

/// The list of documents.
class AgreeInfoManager : public Component {
    COMPONENT(AgreeInfoManager);

public:
    void Open();
    /// Moves on to the completion panel when every box is ticked.
    void CheckAllAgree();

private:
    std::vector<Ref<AgreeInfo>> agreeInfos;
    std::vector<std::string> titles = {"개인정보 취급방침", "이용약관 수집안내"};
    std::vector<std::string> fileNames = {"agree_person", "agree_use"};
};

/// The completion panel. It stores the consent as it opens, and closes by its button or by itself.
class AgreeCompleteInfo : public Component {
    COMPONENT(AgreeCompleteInfo);

public:
    std::function<void()> handleConfirm;

    void Open();
    void OnClickConfirm();

protected:
    void OnCreate() override;

private:
    Ref<Button> confirmButton;
    Subscription _autoConfirm;
};

/// The screen's root, and the stored consent.
class AgreeManager : public Component {
    COMPONENT(AgreeManager);

public:
    static constexpr const char* KEY_OP_AGREE_KR = "KEY_OP_AGREE_KR";

    static void Save();
    static bool IsAlreadyChecked();

    void Init();
    void OpenAgreeInfo(std::function<void()> complete);
    void OpenAgreeCompleteInfo();

private:
    Ref<AgreeInfoManager> agreeInfoManager;
    Ref<AgreeCompleteInfo> agreeCompleteInfo;
};

/// The frame of a permission screen. The game needs no permission, so there is nothing to check or request.
class AndroidPermissionManager : public Component {
    COMPONENT(AndroidPermissionManager);

public:
    void Init();
    void OpenSystemPermissionPopup();
    void GameQuit();
    void CheckPermission() {}
    void CheckRationale() {}
    void RequestPermissions() {}

private:
    Ref<GameObject> permissionInfoPopObj, permissionCancelPopObj;
    Ref<Text> permissionInfoText, permissionCancelText;
};

}  // namespace BaseFrame
