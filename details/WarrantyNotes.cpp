/*
 * Passes the warranty window as parent, together with its owner, to the shared openSlotNotes. The
 * setup callback connects the note window's presence signal to presenceChanged, with the warranty
 * window as the connection's context.
 */
#include "details/WarrantyNotes.h"

#include "details/SlotNotes.h"
#include "details/TFormPoznamkySlot.h"
#include "details/TFormZaruka.h"

namespace WarrantyNotes {

void openSlotNotes(TFormZaruka& window, const ComponentSlot& slot,
                   const std::function<void(bool present)>& presenceChanged) {
    ::openSlotNotes(&window, slot, window.owner(), [&window, presenceChanged](TFormPoznamkySlot& notes) {
        QObject::connect(&notes, &TFormPoznamkySlot::notesPresenceChanged, &window, presenceChanged);
    });
}

} // namespace WarrantyNotes
