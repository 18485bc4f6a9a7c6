/*
 * Draws one fish of a collection and opens its detail popup on a tap. Both kinds of cell go
 * through ShowFish, which stores the model and the index that OpenDetail later passes on. They
 * differ in what stands for an uncaught fish: the sheet cell hides the name tag, the round cell
 * shows a question mark.
 */
#include "screens/collection/FishCollectionCells.h"

#include "kit/ColorHelper.h"
#include "kit/ViewKit.h"

namespace Lurewick {
namespace {

constexpr const char* UnknownName = "?";

}  // namespace

DESCRIBE(FishCollectionCellController, Component) {
    BIND(fishImage, fishNameText, cellButton);
    // The tag may be missing from a layout, which is why it is switched through SetActiveSafe.
    BIND_OPTIONAL(fishNameTagObject);
}

void FishCollectionCellController::OnCreate() { OnClick(cellButton, this, Fx::fx_btn_common, &Self::Cell_Click); }

void FishCollectionCellController::OnDestroy() { ResourcesLoadHelper::ReleaseSprite(fishImage.Get()); }

void FishCollectionCellController::OpenDetail(Parameters parameters) const {
    if (Model)
        FlowNavigationHelper::PushPopup(Popup::FishCollectionDetail,
                                        parameters.Set("model", Model).Set("fish_index", FishIndex));
}

bool FishCollectionCellController::ShowFish(FishCollectionModelPtr model, int fishIndex,
                                            const std::string& unknownName) {
    // The parameter is empty after this move, so the lines below read the member `Model`. It must
    // not be null, and `at` throws if the model has no such fish.
    Model = std::move(model);
    FishIndex = fishIndex;
    const FishCollectionMyRecordGroup& fish = *Model->FishRecordGroupDict.at(fishIndex);
    ResourcesLoadHelper::LoadFishIconAsync(fish.FishRow->IconName, fishImage);
    fishImage->SetColor(fish.HasFish() ? Color::White() : ColorHelper::NotHaveFishColor);
    fishNameText->SetText(fish.HasFish() ? LocalizeHelper::FromName(fish.FishRow->NameTerm) : unknownName);
    return fish.HasFish();
}

void FishCollectionCellController::SetFishCollectionModel(FishCollectionModelPtr model, int fishIndex) {
    // The place is read before `model` is moved into ShowFish.
    const auto [position, scale] = model->GetFishPosAndScale(fishIndex);
    // Each fish has its own place on the tank, in units from its middle.
    RectTransform::Of(this)->SetLocalPosition(position);
    fishImage->GetTransform()->SetLocalScale(scale);
    // An uncaught fish gets an empty name, and the false from ShowFish hides the tag around it.
    SetActiveSafe(fishNameTagObject, ShowFish(std::move(model), fishIndex, ""));
}

DESCRIBE(RoundFishCollectionCellController, FishCollectionCellController) {}

void RoundFishCollectionCellController::SetFishCollectionModel(FishCollectionModelPtr model, int fishIndex) {
    ShowFish(std::move(model), fishIndex, UnknownName);
}

void RoundFishCollectionCellController::SetEmpty() {
    fishNameText->SetText(UnknownName);
    fishImage->SetColor(ColorHelper::NotHaveFishColor);
}

}  // namespace Lurewick
