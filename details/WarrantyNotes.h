#pragma once

#include "common/ComponentSlot.h"

class TFormZaruka;

// Opens the note window of one slot from the warranty window's note button:
// created owned by the warranty window while its instance reference is
// empty, shown modally, freed and cleared after. The note window saves or
// deletes its own file and sets the note button's font itself
// (TFormZaruka::updateNoteButton).
namespace WarrantyNotes {

void openSlotNotes(TFormZaruka& window, const ComponentSlot& slot);

} // namespace WarrantyNotes
