/*
 * Fills a record card from four kinds of source: the player's own model or packet, and another
 * angler's model or packet. The public overloads choose the title and decide whether there is a
 * record at all. A real record goes through ShowRecord, which turns its numbers into text, and on
 * to the overloads that write the labels. A missing one goes to a short overload that writes
 * dashes. Both ways end by setting the picture and the flag and calling Show, so a card can be
 * filled again without keeping parts of its last record.
 */
#include "screens/collection/CampaignRecordController.h"

#include "BaseFrame/UI/Images.h"
#include "BaseFrame/Utility/TextExtension.h"
#include "kit/FishUnitTool.h"
#include "kit/ViewKit.h"
#include "state/avatar/AvatarImageController.h"
#include "state/avatar/AvatarViewModel.h"
#include "state/collection/FishCollectionModels.h"

namespace Lurewick {
namespace {

constexpr const char *NoValue = "-", *NoDate = "----/--/--";

// Shares SUI000313 with OtherTitle for the best among friends; the two differ only in the key used
// when `amongFriends` is false.
std::string OwnTitle(const std::string& episodeName, bool amongFriends) {
    return Format(LocalizeHelper::FromUI(amongFriends ? "SUI000313" : "SUI000314"), episodeName);
}

std::string OtherTitle(const std::string& episodeName, bool amongFriends) {
    return Format(LocalizeHelper::FromUI(amongFriends ? "SUI000313" : "SUI000312"), episodeName);
}

/// The short date of the player's language: the pattern is a text with year, month and day as {0}, {1} and {2}.
std::string RecordDate(const DateTime& date) {
    return Format(LocalizeHelper::FromUI("RECORD_DATE"), date.Year(), date.Month(), date.Day());
}

}  // namespace

DESCRIBE(CampaignRecordController, SubViewController) {
    BIND(titleText, userIdLabel, lengthLabel, weightLabel, recordDateLabel, avatarImageController, defaultImageObj,
         nationalFlagImage);
}

void CampaignRecordController::Setup(const FishMyRecordModel* model, const std::string& episodeName,
                                     const std::string& playerName, const AvatarModel& avatarModel,
                                     const std::string& countryCode, bool setFriendRecord) {
    const std::string title = OwnTitle(episodeName, setFriendRecord);
    // A model without a positive length counts as no record. The card then keeps the player's
    // avatar, but the name and the flag are blanked with the rest.
    if (!model || model->Length <= 0) return Setup(title, avatarModel);
    ShowRecord(title, playerName, model->Length, model->Weight, model->AchieveDate, avatarModel, countryCode);
}

void CampaignRecordController::Setup(const std::optional<Packet::Common::FishMyData>& fishMyData,
                                     const std::string& episodeName, const std::string& playerName,
                                     const std::string& countryCode, const AvatarModel& avatarModel,
                                     bool setFriendRecord) {
    const std::string title = OwnTitle(episodeName, setFriendRecord);
    // Only an absent packet counts as no record here; the length is not tested, unlike in the
    // overload above.
    if (!fishMyData) return Setup(title, avatarModel);
    ShowRecord(title, playerName, fishMyData->fish_length, fishMyData->fish_weight, fishMyData->last_update_date,
               avatarModel, countryCode);
}

void CampaignRecordController::Setup(const std::optional<FishRecordModel>& model, const std::string& episodeName,
                                     bool isFriend) {
    const std::string title = OtherTitle(episodeName, isFriend);
    // With no record there is no known angler either, so this overload puts the default picture in
    // the avatar's place.
    if (!model) return Setup(title);
    ShowRecord(title, model->NickName, model->Length, model->Weight, model->AchieveDate, model->AvatarModel,
               model->CountryCode);
}

void CampaignRecordController::Setup(const std::optional<Packet::Common::FishRecordData>& fishRecordData,
                                     const std::string& episodeName, bool isFriend) {
    // An empty nickname means that nobody holds the record, even though the packet is there.
    // Anything else becomes a FishRecordModel and takes the same path as the overload above.
    if (!fishRecordData || fishRecordData->nickname.empty()) return Setup(OtherTitle(episodeName, isFriend));
    Setup(std::optional(FishRecordModel(*fishRecordData)), episodeName, isFriend);
}

// Expects a record that has already been checked: whatever length, weight and date come in are
// formatted and shown.
void CampaignRecordController::ShowRecord(std::string title, std::string userName, float length, float weight,
                                          DateTime date, const AvatarModel& avatar, const std::string& countryCode) {
    Setup(std::move(title), std::move(userName), FishUnitTool::ToFishLengthString(length),
          FishUnitTool::ToWeightString(weight), RecordDate(date), avatar, countryCode);
}

void CampaignRecordController::Setup(std::string title, std::string userName, std::string length, std::string weight,
                                     std::string date, const AvatarModel& avatar, const std::string& countryCode) {
    // The call with five texts writes the labels only; the picture, the flag and Show are added
    // here.
    Setup(std::move(title), std::move(userName), std::move(length), std::move(weight), std::move(date));
    avatarImageController->SetActive(true);
    avatarImageController->Setup(avatar);
    defaultImageObj->SetActive(false);
    nationalFlagImage->SetSpriteName(countryCode);
    Show();
}

// Leaves the avatar, the default picture and the flag as they were and does not call Show, so a
// caller that needs those must set them itself, as the overloads around it do.
void CampaignRecordController::Setup(std::string title, std::string userName, std::string length, std::string weight,
                                     std::string date) {
    titleText->SetText(std::move(title));
    userIdLabel->SetText(std::move(userName));
    lengthLabel->SetText(std::move(length));
    weightLabel->SetText(std::move(weight));
    recordDateLabel->SetText(std::move(date));
}

void CampaignRecordController::Setup(std::string title, const AvatarModel& avatar) {
    // The empty country code replaces the flag of an earlier record.
    Setup(std::move(title), NoValue, NoValue, NoValue, NoDate, avatar, "");
}

void CampaignRecordController::Setup(std::string title) {
    Setup(std::move(title), NoValue, NoValue, NoValue, NoDate);
    // The avatar and the default picture are switched as a pair, the opposite way round from the
    // overload with an avatar, so one card never shows both.
    avatarImageController->SetActive(false);
    defaultImageObj->SetActive(true);
    nationalFlagImage->SetSpriteName("");
    Show();
}

}  // namespace Lurewick
