/*
 * Finds the controls of a slot's note window by base name plus slot key, for the note-window
 * tests.
 */
#pragma once

#include "details/TFormPoznamkySlot.h"
#include "support/Controls.h"
#include "widgets/Memo.h"

#include <QByteArray>
#include <QPushButton>

// The controls of a slot's note window, named after the slot's key
// ("MemoPoznamkyCPU", "BtnOKPoznamkyCPU", "BtnZavritPoznamkyCPU").
template <class T> T* slotNoteControl(const TFormPoznamkySlot& window, const char* name) {
    // The joined name is a temporary QByteArray, so constData() stays valid only until the end of
    // this statement, which is long enough for the lookup.
    return control<T>(window, (QByteArray(name) + window.slot().key).constData());
}
inline MemoText* slotNoteMemo(const TFormPoznamkySlot& window) {
    return slotNoteControl<MemoText>(window, "MemoPoznamky");
}
inline QPushButton* slotNoteOk(const TFormPoznamkySlot& window) {
    return slotNoteControl<QPushButton>(window, "BtnOKPoznamky");
}
inline QPushButton* slotNoteClose(const TFormPoznamkySlot& window) {
    return slotNoteControl<QPushButton>(window, "BtnZavritPoznamky");
}
