/*
 * Chooses between two popups by the item view model's answer at the moment of the call, without
 * checking that the inventory is full.
 */
#include "state/broadcast/InventoryRoom.h"

#include "engine/inject/Inject.h"
#include "kit/FlowNavigationHelper.h"
#include "state/ItemViewModel.h"

namespace Lurewick {

void OfferInventoryRoom() {
    if (Resolve<ItemViewModel>().IsIncreaseEquipInvenSlot()) {
        FlowNavigationHelper::PushPopup(Popup::EquipmentExpansion);
    } else {
        FlowNavigationHelper::WaitForEquipmentSlotPopupAsync();
    }
}

}  // namespace Lurewick
