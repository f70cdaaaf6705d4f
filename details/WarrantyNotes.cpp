#include "details/WarrantyNotes.h"

#include "details/TFormZaruka.h"

namespace WarrantyNotes {

// Does nothing until the slot note windows exist.
void openSlotNotes(TFormZaruka&, const ComponentSlot&) {}

} // namespace WarrantyNotes
