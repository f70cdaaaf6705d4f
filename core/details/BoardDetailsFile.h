#pragma once

#include "common/Result.h"

#include <QString>
#include <span>
#include <vector>

// _ZakladniDeskaDetaily.ini: one section per value, one key each, in the
// order of rows(). Check states 1/0, counts in decimal, list texts as they
// are; a missing section (or a count that is no number) reads as its
// default. The path is DataFolder + owner + suffix(); an unsafe owner name
// is refused before anything is touched.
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

// One row's value: checked for Check, text for Text, number for Number.
struct Value {
    bool checked = false;
    QString text;
    int number = 0;
};
// The values by row, as read or as the window's controls hold them.
struct Values {
    std::vector<Value> rows; // in the order of rows()
    bool stored = false;     // the file was read
    bool unreadable = false; // something is there that could not be read; rows hold the defaults
};
// Missing sections and numbers that are no number read as their defaults;
// numbers as stored (the window's spin edits keep them within their limits).
Values read(const QString& owner);
// Every row at its default, as a missing file reads.
Values defaults();
// Every row into the file, each key in place in its existing content, as
// one OK under the writer lock. Fails when the file cannot be written, and
// before writing when it is there but cannot be read.
Status write(const QString& owner, const Values& values);

} // namespace BoardDetailsFile
