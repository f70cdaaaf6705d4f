#pragma once

#include "common/Result.h"
#include "core/record/OwnerRecordValue.h"
#include "core/report/OwnerListInput.h"

// Gathers the printed owner list's input from the record as the main window
// shows it, the owner's record files and the program user's contact files.
namespace OwnerListSources {

// The owner's files in DataFolder: which of them exist, the notes with the
// IncludeNotes setting, the accounts and the main administrator password,
// and the four contact files. Fails for an unsafe owner name or a file
// that exists but cannot be read.
Status readFiles(const QString& owner, OwnerListInput& input);
// The record's texts (OwnerListValues::readRecord) and the files of its
// owner.
Result<OwnerListInput> gather(const OwnerRecordValue& record);

} // namespace OwnerListSources
