#pragma once

#include "core/record/ComponentSlot.h"

#include <QString>
#include <functional>

class QWidget;
class TFormPoznamkySlot;

// The note windows of the slots, one instance reference per slot
// (FormPoznamky<Slot>).

// Creates the slot's note window owned by parent (the warranty window) for
// the given owner's note file, only while the slot's reference is empty,
// connects it (connect, before it is shown; the warranty window follows its
// notesPresenceChanged), shows it modally, then frees it and clears the
// reference.
void openSlotNotes(QWidget* parent, const ComponentSlot& slot, const QString& owner,
                   const std::function<void(TFormPoznamkySlot&)>& connect);

// The slot's open note window, or nullptr.
TFormPoznamkySlot* slotNotesWindow(const ComponentSlot& slot);
