#pragma once

#include "common/ComponentSlot.h"

#include <QString>

class QWidget;
class TFormPoznamkySlot;

// The note windows of the slots, one instance reference per slot
// (FormPoznamky<Slot>).

// Creates the slot's note window owned by parent (the warranty window) for
// the given owner's note file, only while the slot's reference is empty,
// shows it modally, then frees it and clears the reference. The window sets
// parent's BtnPoznamka<Slot> itself.
void openSlotNotes(QWidget* parent, const ComponentSlot& slot, const QString& owner);

// The slot's open note window, or nullptr.
TFormPoznamkySlot* slotNotesWindow(const ComponentSlot& slot);
