#pragma once

#include "core/OwnerFields.h"

#include <QDate>
#include <QString>

// One field's values as the window holds them, in the field table's terms.
struct FieldValue {
    // Memo, UpperMemo (already upper-cased), the presence flags and Radio:
    // the memo's text ("\n" between lines). Choice and DependentChoice: the
    // chosen item, "" when nothing or the placeholder is chosen.
    QString text;
    // CheckBoxFlag, AddressFlag, Radio, IniFlag: the partner box or button
    // is checked (CBDualCore for IniFlag). DependentChoice: the component's
    // name memo is non-empty. BuildDate: a build date is set.
    bool partner = false;
    QDate date; // BuildDate
};

// What writing a field did to its file; the window follows it (narrowing a
// list to the stored item, clearing a memo whose file went).
enum class FieldWrite {
    Written,
    Removed, // deleted when it was there
    Kept,    // left as it was
};

// The write pass's rules: turns field values into the owner's files, each
// field by the rule of its kind. Runs with a checked owner name; a file that
// cannot be written throws AppError. Deletions that fail are passed over.
namespace RecordWriter {

// Creates DocumentsFolder, then DataFolder, when missing; failures show at
// the first write.
void prepareFolders();
FieldWrite writeField(const OwnerField& field, const FieldValue& value, const QString& owner);

} // namespace RecordWriter
