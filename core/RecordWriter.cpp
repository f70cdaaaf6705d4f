/*
 * Applies one field's window value to its file by the field's kind and reports the result so the
 * window can follow. The owner-list row goes to ownerListPath and every other row to dataPath with
 * its suffix. Empty or unset values mostly leave a file as it was, while emptied memos and
 * unchecked flags delete it.
 */
#include "core/RecordWriter.h"

#include "common/Folders.h"
#include "common/OwnerRecord.h"
#include "common/TextFile.h"

namespace {

// Removed comes back even when no file existed, so the caller cannot tell a deletion from a file
// that was never there.
FieldWrite removeFile(const QString& path) {
    if (TextFile::exists(path))
        TextFile::remove(path);
    return FieldWrite::Removed;
}

FieldWrite writeFile(const QString& path, const QString& text) {
    TextFile::writeText(path, text);
    return FieldWrite::Written;
}

} // namespace

namespace RecordWriter {

void prepareFolders() {
    Folders::ensureFolder(Folders::documentsFolder());
    Folders::ensureFolder(Folders::dataFolder());
}

FieldWrite writeField(const OwnerField& field, const FieldValue& value, const QString& owner) {
    // The owner-list file holds the owner's name itself, so the value passed in is not used for
    // this row.
    if (field.kind == FieldKind::OwnerList)
        return writeFile(OwnerRecord::ownerListPath(owner), owner);
    const QString path = OwnerRecord::dataPath(owner, field.suffixText());
    switch (field.kind) {
    case FieldKind::OwnerList:
        break;
    case FieldKind::Memo:
    case FieldKind::UpperMemo:
        // An emptied memo deletes its file, so the next read finds the field missing rather than
        // empty.
        return value.text.isEmpty() ? removeFile(path)
                                    : writeFile(path, OwnerFields::memoFileText(value.text));
    case FieldKind::DependentChoice:
        // Never deleted: an emptied component name keeps its choices.
        if (!value.partner)
            return FieldWrite::Kept;
        [[fallthrough]];
    case FieldKind::Choice:
        if (value.text.isEmpty())
            return FieldWrite::Kept;
        return writeFile(path, OwnerFields::choiceFileText(value.text));
    case FieldKind::CheckBoxFlag:
    case FieldKind::AddressFlag: {
        // The address files stand for a fixed address: present while CBDHCP is unchecked.
        const bool present = field.kind == FieldKind::CheckBoxFlag ? value.partner : !value.partner;
        return present ? writeFile(path, OwnerFields::memoFileText(value.text)) : removeFile(path);
    }
    case FieldKind::Radio:
        if (!value.partner)
            return removeFile(path);
        // Radio button checked but memo empty: the file is left as it was.
        if (value.text.isEmpty())
            return FieldWrite::Kept;
        return writeFile(path, OwnerFields::memoFileText(value.text));
    case FieldKind::BuildDate:
        // No build date set leaves any earlier date file in place.
        if (!value.partner)
            return FieldWrite::Kept;
        return writeFile(path, OwnerFields::buildDateFileText(value.date));
    case FieldKind::IniFlag:
        return value.partner ? writeFile(path, OwnerFields::dualCoreFileText()) : removeFile(path);
    }
    return FieldWrite::Kept;
}

} // namespace RecordWriter
