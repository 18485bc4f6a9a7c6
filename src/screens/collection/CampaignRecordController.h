#pragma once

#include <optional>

#include "BaseFrame/Views/ViewController.h"
#include "state/collection/FishCollectionModels.h"

namespace Engine {
class Text;
}
namespace BaseFrame {
class AtlasImage;
}

namespace Lurewick {

class AvatarImageController;

/// `<recordCard>`: somebody's best catch of a species. A missing record shows dashes.
class CampaignRecordController : public SubViewController {
    COMPONENT(CampaignRecordController);

public:
    // The player's own record; with `setFriendRecord` under the title of the best among friends.
    void Setup(const FishMyRecordModel* model, const std::string& episodeName, const std::string& playerName,
               const AvatarModel& avatarModel, const std::string& countryCode, bool setFriendRecord);
    void Setup(const std::optional<Packet::Common::FishMyData>& fishMyData, const std::string& episodeName,
               const std::string& playerName, const std::string& countryCode, const AvatarModel& avatarModel,
               bool setFriendRecord);
    // Another angler's: the best among friends, or the best of all.
    void Setup(const std::optional<FishRecordModel>& model, const std::string& episodeName, bool isFriend);
    void Setup(const std::optional<Packet::Common::FishRecordData>& fishRecordData, const std::string& episodeName,
               bool isFriend);

    void Setup(std::string title, std::string userName, std::string length, std::string weight, std::string date,
               const AvatarModel& avatar, const std::string& countryCode);
    void Setup(std::string title, std::string userName, std::string length, std::string weight, std::string date);
    void Setup(std::string title, const AvatarModel& avatar);
    void Setup(std::string title);

private:
    void ShowRecord(std::string title, std::string userName, float length, float weight, DateTime date,
                    const AvatarModel& avatar, const std::string& countryCode);

    Ref<Text> titleText, userIdLabel, lengthLabel, weightLabel, recordDateLabel;
    Ref<AvatarImageController> avatarImageController;
    Ref<GameObject> defaultImageObj;
    Ref<AtlasImage> nationalFlagImage;
};

}  // namespace Lurewick
