#pragma once

#include "common/TextTable.h"
#include "core/record/ComponentSlot.h"

#include <array>

// The designer names of one warranty tab's captions and its spin edit,
// its tab caption and the language key of its OK button's hint, in the
// order of the component slots.
struct WarrantyTabDesign {
    const char* tabCaption;       // Czech tab caption
    const char* startCaption;     // label above the start calendar
    const char* endCaption;       // label above the end calendar
    const char* periodGroup;      // group box of the period
    const char* explanation;      // label at the top of that group box
    const char* periodCaption;    // label before the spin edit
    const char* unitCaption;      // label after the spin edit
    const char* startDateCaption; // label before LabelDatumOd<Slot>
    const char* endDateCaption;   // label before LabelDatumDo<Slot>
    const char* serialCaption;    // label above MemoSN<Slot>
    const char* spinEdit;         // SpinEdit<Slot>, one spelled otherwise
    const char* okHintKey;        // two slots leave the ButtonOK<En>Hint pattern
};

const std::array<WarrantyTabDesign, ComponentSlotCount>& warrantyTabDesigns();

// Every text of the warranty window in reading order: caption, tabs, the
// 18 keys of each slot, the OK hints, the close button, the three message
// texts (section Dialogs) and the caption of the calendars' today footer.
TextTable warrantyWindowTexts();
