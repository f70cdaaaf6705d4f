#include "core/details/OwnerNotes.h"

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
    const QString notePath = OwnerRecord::dataPath(owner, noteSuffix());
    const IniFile alignment(OwnerRecord::dataPath(owner, alignmentSuffix()));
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

Status write(const QString& owner, const Value& value) {
    const QString notePath = OwnerRecord::dataPath(owner, noteSuffix());
    const QString alignmentPath = OwnerRecord::dataPath(owner, alignmentSuffix());
    return DetailFile::commit([&](StagedFiles& staged) -> Status {
        IniFile alignment(alignmentPath);
        if (const Status readable = alignment.requireReadable(); !readable)
            return readable;
        if (const Status replaceable = DetailFile::requireReplaceable(notePath); !replaceable)
            return replaceable.failure();
        if (!value.note.isEmpty()) {
            const bool flags[] = {value.left, value.centre, value.right};
            for (int i = 0; i < 3; ++i)
                alignment.setInteger(QLatin1String(kSections[i]), QStringLiteral("Checked"), flags[i]);
            staged.write(alignmentPath, alignment.bytes());
            staged.writeText(notePath, TextFile::toCrLf(value.note));
        } else if (TextFile::exists(notePath)) {
            if (alignment.fileExists())
                staged.remove(alignmentPath);
            staged.remove(notePath);
        }
        return {};
    });
}

} // namespace OwnerNotes
