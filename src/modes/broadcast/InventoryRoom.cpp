/*
 * Chooses the popup for a full gear inventory: expansion when IsIncreaseEquipInvenSlot holds,
 * otherwise the equipment slot popup.
 */
#include "modes/broadcast/InventoryRoom.h"

#include "app/common/FlowNavigationHelper.h"
#include "engine/inject/Inject.h"
#include "model/ItemViewModel.h"

namespace Lurewick {

void OfferInventoryRoom() {
    if (Resolve<ItemViewModel>().IsIncreaseEquipInvenSlot()) {
        FlowNavigationHelper::PushPopup(Popup::EquipmentExpansion);
    } else {
        FlowNavigationHelper::WaitForEquipmentSlotPopupAsync();
    }
}

}  // namespace Lurewick
