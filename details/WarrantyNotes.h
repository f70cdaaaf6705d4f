#pragma once

#include "core/record/ComponentSlot.h"

#include <functional>

class TFormZaruka;

// Opens the note window of one slot from the warranty window's note button:
// created owned by the warranty window while its instance reference is
// empty, shown modally, freed and cleared after. The note window saves or
// deletes its own file and says whether it exists after its OK;
// presenceChanged answers that (the warranty window sets its note button).
namespace WarrantyNotes {

void openSlotNotes(TFormZaruka& window, const ComponentSlot& slot,
                   const std::function<void(bool present)>& presenceChanged);

} // namespace WarrantyNotes
