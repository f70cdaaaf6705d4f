#pragma once

#include "core/OwnerFields.h"

#include <QString>
#include <vector>

// Reading an owner's field files by the reading rules, without a window:
// one existence test and one read per file, in the loading order. Opening
// an owner puts these values into the main window's controls.
namespace RecordReader {

struct StoredValue {
    const OwnerField* field;
    bool present;  // the file exists
    QString value; // by the field's reading rule (see below); "" when missing
};

// MemoText, SoftwareFlag, DomainOrGroup, Address: the memo text ("\n"
// between lines); ChoiceLine: the first line; BuildDate: the text without
// trailing blanks and line breaks; DualCore: "1" or "0", read only when
// _CPU.ext exists. Throws AppError for a file that exists but cannot be
// read, and for an unsafe owner name.
std::vector<StoredValue> read(const QString& owner);

// The owner-list file's content: the owner's name.
QString ownerName(const QString& ownerListPath);

} // namespace RecordReader
