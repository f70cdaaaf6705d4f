#pragma once

#include "common/ComponentSlot.h"

class QWidget;
class TFormPoznamkySlot;

// The note windows of the slots, one instance reference per slot
// (FormPoznamky<Slot>).

// Creates the slot's note window owned by owner (the warranty window) only
// while the slot's reference is empty, shows it modally, then frees it and
// clears the reference. The window sets owner's BtnPoznamka<Slot> itself.
void openSlotNotes(QWidget* owner, const ComponentSlot& slot);

// The slot's open note window, or nullptr.
TFormPoznamkySlot* slotNotesWindow(const ComponentSlot& slot);
