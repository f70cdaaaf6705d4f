#pragma once

#include <QString>
#include <span>

// _ZakladniDeskaDetaily.ini: one section per value, one key each, in the
// order of rows(). Check states 1/0, counts in decimal, list texts as they
// are; a missing section (or a count that is no number) reads as its
// default.
namespace BoardDetailsFile {

enum class Kind {
    Check,  // key Checked, a radio button or check box
    Text,   // key Text, the text of a drop-down list
    Number, // key Number, a spin edit
};

struct Row {
    const char* section;
    const char* control;
    Kind kind;
    int defaultValue;        // Check, Number
    const char* defaultText; // Text
    int maximum;             // Number; the minimum is 0
    const char* label;       // Number: caption of the count's label
};

std::span<const Row> rows();
const char* key(Kind kind);
QString suffix(); // "_ZakladniDeskaDetaily.ini"

} // namespace BoardDetailsFile
