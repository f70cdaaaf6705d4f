#include "details/WarrantyNotes.h"

#include "details/SlotNotes.h"
#include "details/TFormZaruka.h"

namespace WarrantyNotes {

void openSlotNotes(TFormZaruka& window, const ComponentSlot& slot) {
    ::openSlotNotes(&window, slot, window.owner());
}

} // namespace WarrantyNotes
