/*
 * Reads and writes an owner's note and its alignment, two files that change together. read() takes
 * the three alignment flags from sections Doleva, Doprostred and Doprava in that order, then the
 * note's text, and collects the paths of any file that is there but unreadable. write() checks
 * both files inside one DetailFile::commit, then stages both files or deletes both.
 */
#include "core/details/OwnerNotes.h"

#include "common/IniFile.h"
#include "common/TextFile.h"
#include "core/details/DetailFile.h"
#include "core/record/OwnerRecord.h"
#include "core/store/StagedFiles.h"

namespace OwnerNotes {

namespace {

// Indexed by the same i as the flags in read() and write(): 0 left, 1 centre, 2 right.
const char* const kSections[] = {"Doleva", "Doprostred", "Doprava"};

} // namespace

QString noteSuffix() {
    return QStringLiteral("_Poznamky.ext");
}

QString alignmentSuffix() {
    return QStringLiteral("_Poznamky.ini");
}

Stored read(const QString& owner) {
    const QString notePath = OwnerRecord::storedPath(owner, noteSuffix());
    const IniFile alignment(OwnerRecord::storedPath(owner, alignmentSuffix()));
    Stored stored;
    if (alignment.unreadable())
        stored.unreadable.append(alignment.path());
    bool* flags[] = {&stored.value.left, &stored.value.centre, &stored.value.right};
    // The fallback is 1 only for i == 0, so a missing file or section gives left set and centre
    // and right clear; any nonzero stored integer counts as set.
    for (int i = 0; i < 3; ++i)
        *flags[i] =
            alignment.readInteger(QLatin1String(kSections[i]), QStringLiteral("Checked"), i == 0) != 0;
    const DetailFile::Stored note = DetailFile::read(notePath);
    if (note.unreadable)
        stored.unreadable.append(notePath);
    stored.value.note = TextFile::fromCrLf(note.text);
    return stored;
}

Status write(const QString& owner, const Value& value) {
    const Result<QString> notePathNamed = OwnerRecord::dataPath(owner, noteSuffix());
    if (!notePathNamed)
        return notePathNamed.failure();
    const QString& notePath = *notePathNamed;
    const Result<QString> alignmentPathNamed = OwnerRecord::dataPath(owner, alignmentSuffix());
    if (!alignmentPathNamed)
        return alignmentPathNamed.failure();
    const QString& alignmentPath = *alignmentPathNamed;
    return DetailFile::commit([&](StagedFiles& staged) -> Status {
        IniFile alignment(alignmentPath);
        // Both files are checked before anything is staged, so an unreadable alignment or note
        // file fails the OK with neither changed.
        if (const Status readable = alignment.requireReadable(); !readable)
            return readable;
        if (const Status replaceable = DetailFile::requireReplaceable(notePath); !replaceable)
            return replaceable.failure();
        if (!value.note.isEmpty()) {
            const bool flags[] = {value.left, value.centre, value.right};
            for (int i = 0; i < 3; ++i)
                alignment.setInteger(QLatin1String(kSections[i]), QStringLiteral("Checked"), flags[i]);
            if (const Status written = staged.write(alignmentPath, alignment.bytes()); !written)
                return written.failure();
            if (const Status written = staged.writeText(notePath, TextFile::toCrLf(value.note)); !written)
                return written.failure();
        } else if (TextFile::exists(notePath)) {
            // The alignment file is removed only when it exists, so deleting a note whose
            // alignment file is missing stages just the note's removal.
            if (alignment.fileExists())
                staged.remove(alignmentPath);
            staged.remove(notePath);
        }
        return {};
    });
}

} // namespace OwnerNotes
