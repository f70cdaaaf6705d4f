/*
 * Turns an OwnerRecordValue into staged file changes. For each row, stageField first puts the
 * value into its stored form, then chooses by the field's kind between writing, deleting and
 * keeping its file, and records that choice in the Outcome. stage runs every row into one
 * StagedFiles; write and writeField commit it, so nothing on disk changes until every row has
 * staged without failure. fileText gives the text a written field's file holds, and the reader
 * uses it to predict how that file reads back.
 */
#include "core/record/RecordWriter.h"

#include "common/DateForm.h"
#include "common/FileMessages.h"
#include "common/Folders.h"
#include "core/record/OwnerRecord.h"
#include "core/store/StagedFiles.h"

#include <QFileInfo>
#include <QLocale>

namespace {

// A named pipe, a device or a folder in a field file's place reads as no
// file, but it is not one: its field is neither written over nor deleted.
// (A folder where a file is written is refused by the staging itself.)
Status refuseNonFile(const QString& path, bool folderToo) {
    const QFileInfo info(path);
    // folderToo is true for a deletion, so a folder is refused there. A write lets a folder pass
    // here, because the staging refuses it. A pipe or a device is refused in both cases.
    if (info.exists() && !info.isFile() && (folderToo || !info.isDir()))
        return FileMessages::notReadNotWritten(path);
    return {};
}

Result<FieldWrite> removeFile(StagedFiles& staged, const QString& path) {
    const Status usable = refuseNonFile(path, true);
    if (!usable)
        return usable.failure();
    // Reported as Removed whether or not a file was there.
    staged.remove(path);
    return FieldWrite::Removed;
}

Result<FieldWrite> writeFile(StagedFiles& staged, const QString& path, const QString& text) {
    const Status usable = refuseNonFile(path, false);
    if (!usable)
        return usable.failure();
    const Status written = staged.writeText(path, text);
    if (!written)
        return written.failure();
    return FieldWrite::Written;
}

Result<FieldWrite> stageField(const OwnerField& field, const FieldValue& given, const QString& owner,
                              StagedFiles& staged) {
    // The stored form is applied here, so callers may pass values as the window holds them.
    const FieldValue value = RecordWriter::storedValue(field, given);
    if (field.kind == FieldKind::OwnerList) {
        const Result<QString> ownerList = OwnerRecord::ownerListPath(owner);
        if (!ownerList)
            return ownerList.failure();
        // The owner-list file lies in the documents folder and holds just the owner's name; it is
        // written on every pass, whatever the row's value.
        return writeFile(staged, *ownerList, owner);
    }
    const Result<QString> checked = OwnerRecord::dataPath(owner, field.suffixText());
    if (!checked)
        return checked.failure();
    const QString& path = *checked;
    // The file text is built only in the cases that actually write.
    const auto write = [&] { return writeFile(staged, path, RecordWriter::fileText(field, value)); };
    switch (field.kind) {
    case FieldKind::OwnerList:
        break;
    case FieldKind::Memo:
    case FieldKind::UpperMemo:
        // An emptied memo deletes its file instead of writing an empty one.
        return value.text.isEmpty() ? removeFile(staged, path) : write();
    case FieldKind::DependentChoice:
        // Never deleted: an emptied component name keeps its choices.
        if (!value.partner)
            return FieldWrite::Kept;
        [[fallthrough]];
    case FieldKind::Choice:
        // An empty choice (nothing or the placeholder chosen) leaves the old file as it was.
        if (value.text.isEmpty())
            return FieldWrite::Kept;
        return write();
    case FieldKind::CheckBoxFlag:
    case FieldKind::AddressFlag: {
        // The address files stand for a fixed address: present while CBDHCP is unchecked.
        const bool present = field.kind == FieldKind::CheckBoxFlag ? value.partner : !value.partner;
        return present ? write() : removeFile(staged, path);
    }
    case FieldKind::Radio:
        // An unchecked button deletes the file; a checked one with an empty memo keeps whatever
        // file is there.
        if (!value.partner)
            return removeFile(staged, path);
        if (value.text.isEmpty())
            return FieldWrite::Kept;
        return write();
    case FieldKind::BuildDate:
        // An unset build date keeps the file; this kind never deletes.
        if (!value.partner)
            return FieldWrite::Kept;
        return write();
    case FieldKind::IniFlag:
        return value.partner ? write() : removeFile(staged, path);
    }
    // Reached only through the OwnerList case, which has already returned above.
    return FieldWrite::Kept;
}

} // namespace

namespace RecordWriter {

FieldValue storedValue(const OwnerField& field, FieldValue value) {
    // The build-date text is replaced by the formatted date only when a date is set; otherwise the
    // text is kept as given.
    if (field.kind == FieldKind::UpperMemo)
        value.text = QLocale::system().toUpper(value.text);
    else if (field.kind == FieldKind::BuildDate && value.partner)
        value.text = DateForm::format(value.date);
    return value;
}

QString fileText(const OwnerField& field, const FieldValue& value) {
    switch (field.kind) {
    case FieldKind::OwnerList:
        return value.text;
    case FieldKind::Choice:
    case FieldKind::DependentChoice:
        return OwnerFields::choiceFileText(value.text);
    case FieldKind::BuildDate:
        // The build-date file is made from the date member, not from the text. The dual-core file
        // has fixed content.
        return OwnerFields::buildDateFileText(value.date);
    case FieldKind::IniFlag:
        return OwnerFields::dualCoreFileText();
    case FieldKind::Memo:
    case FieldKind::UpperMemo:
    case FieldKind::CheckBoxFlag:
    case FieldKind::AddressFlag:
    case FieldKind::Radio:
        break;
    }
    return OwnerFields::memoFileText(value.text);
}

OwnerRecordValue asStored(OwnerRecordValue record) {
    for (const OwnerField& field : OwnerFields::fields())
        record[field] = storedValue(field, record[field]);
    return record;
}

// Documents folder first, then data folder; the results are dropped on purpose.
void prepareFolders() {
    // Not told by itself: the save's first write into a folder that could
    // not be made fails, naming its file.
    static_cast<void>(Folders::ensureFolder(Folders::documentsFolder()));
    static_cast<void>(Folders::ensureFolder(Folders::dataFolder()));
}

Result<Outcome> stage(const OwnerRecordValue& record, StagedFiles& staged) {
    Outcome outcome;
    // Kept is the default, so a row whose case returns early still has a defined outcome.
    outcome.fill(FieldWrite::Kept);
    for (const OwnerField& field : OwnerFields::fields()) {
        const Result<FieldWrite> done = stageField(field, record[field], record.owner, staged);
        // On failure, staged may already hold earlier rows; write returns before commit, so none
        // of them is put in place.
        if (!done)
            return done.failure();
        outcome[field.index()] = *done;
    }
    return outcome;
}

Result<Outcome> write(const OwnerRecordValue& record) {
    StagedFiles staged;
    const Result<Outcome> outcome = stage(record, staged);
    if (!outcome)
        return outcome.failure();
    const Status committed = staged.commit();
    if (!committed)
        return committed.failure();
    return outcome;
}

Result<FieldWrite> writeField(const OwnerField& field, const FieldValue& value, const QString& owner) {
    StagedFiles staged;
    const Result<FieldWrite> done = stageField(field, value, owner, staged);
    if (!done)
        return done.failure();
    const Status committed = staged.commit();
    if (!committed)
        return committed.failure();
    // Returned only after the commit succeeded, so Written or Removed means the change is on disk.
    return done;
}

} // namespace RecordWriter
