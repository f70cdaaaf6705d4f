#pragma once

#include "common/Result.h"
#include "core/record/OwnerRecordValue.h"

#include <QString>
#include <array>

class StagedFiles;

// What writing a field did to its file; the window follows it (narrowing a
// list to the stored item, clearing a memo whose file went).
enum class FieldWrite {
    Written,
    Removed, // deleted when it was there
    Kept,    // left as it was
};

// The write pass's rules: turns field values into the owner's files, each
// field by the rule of its kind. A file that cannot be written, or an
// unsafe owner name, fails. Deletions that fail are passed over.
namespace RecordWriter {

using Outcome = std::array<FieldWrite, OwnerFields::FieldCount>; // by the row's index

// Creates DocumentsFolder, then DataFolder, when missing; failures show at
// the first write.
void prepareFolders();

// The value as the files store it: the upper-cased fields (product key,
// MAC) upper-cased in the system locale, a set build date's text as
// written. Staging applies this itself.
FieldValue storedValue(const OwnerField& field, FieldValue value);
OwnerRecordValue asStored(OwnerRecordValue record);
// What a field's file holds when the pass writes it, from the value as stored.
QString fileText(const OwnerField& field, const FieldValue& value);

// Stages every row of the pass for record.owner, in the field table's
// order; nothing is in place before staged.commit().
Result<Outcome> stage(const OwnerRecordValue& record, StagedFiles& staged);
// The whole pass, all or nothing: a file that cannot be written leaves
// every file of the owner as it was.
Result<Outcome> write(const OwnerRecordValue& record);
// One field on its own.
Result<FieldWrite> writeField(const OwnerField& field, const FieldValue& value, const QString& owner);

} // namespace RecordWriter
