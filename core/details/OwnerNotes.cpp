#include "core/details/OwnerNotes.h"
#include "common/AppError.h"

#include "common/IniFile.h"
#include "common/TextFile.h"
#include "core/details/DetailFile.h"
#include "core/record/OwnerRecord.h"
#include "core/store/StagedFiles.h"

namespace OwnerNotes {

namespace {

const char* const kSections[] = {"Doleva", "Doprostred", "Doprava"};

} // namespace

QString noteSuffix() {
    return QStringLiteral("_Poznamky.ext");
}

QString alignmentSuffix() {
    return QStringLiteral("_Poznamky.ini");
}

Stored read(const QString& owner) {
    const QString notePath = orThrow(OwnerRecord::dataPath(owner, noteSuffix()));
    const IniFile alignment(orThrow(OwnerRecord::dataPath(owner, alignmentSuffix())));
    Stored stored;
    if (alignment.unreadable())
        stored.unreadable.append(alignment.path());
    bool* flags[] = {&stored.value.left, &stored.value.centre, &stored.value.right};
    for (int i = 0; i < 3; ++i)
        *flags[i] =
            alignment.readInteger(QLatin1String(kSections[i]), QStringLiteral("Checked"), i == 0) != 0;
    const DetailFile::Stored note = DetailFile::read(notePath);
    if (note.unreadable)
        stored.unreadable.append(notePath);
    stored.value.note = TextFile::fromCrLf(note.text);
    return stored;
}

void write(const QString& owner, const Value& value) {
    const QString notePath = orThrow(OwnerRecord::dataPath(owner, noteSuffix()));
    const QString alignmentPath = orThrow(OwnerRecord::dataPath(owner, alignmentSuffix()));
    DetailFile::commit([&](StagedFiles& staged) {
        IniFile alignment(alignmentPath);
        alignment.requireReadable();
        DetailFile::requireReplaceable(notePath);
        if (!value.note.isEmpty()) {
            const bool flags[] = {value.left, value.centre, value.right};
            for (int i = 0; i < 3; ++i)
                alignment.setInteger(QLatin1String(kSections[i]), QStringLiteral("Checked"), flags[i]);
            orThrow(staged.write(alignmentPath, alignment.bytes()));
            orThrow(staged.writeText(notePath, TextFile::toCrLf(value.note)));
        } else if (TextFile::exists(notePath)) {
            if (alignment.fileExists())
                staged.remove(alignmentPath);
            staged.remove(notePath);
        }
    });
}

} // namespace OwnerNotes
