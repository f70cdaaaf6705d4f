#include "record/report/OwnerListSources.h"
#include "common/ErrorTexts.h"

#include "common/AppError.h"
#include "common/Folders.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "core/record/OwnerRecord.h"
#include "core/report/OwnerListValues.h"

namespace {

// A file's text as a memo shows it after loading it: "\n" between lines.
std::optional<QString> fileText(const QString& path) {
    if (!TextFile::exists(path))
        return std::nullopt;
    const auto text = TextFile::readText(path);
    if (!text)
        throw AppError(ErrorTexts::text("ErrorFileNotRead").arg(path));
    return TextFile::splitLines(*text).join(QLatin1Char('\n'));
}

} // namespace

namespace OwnerListSources {

void readFiles(const QString& owner, OwnerListInput& input) {
    for (const QString& suffix : OwnerListValues::fileSuffixes())
        if (TextFile::exists(OwnerRecord::dataPath(owner, suffix)))
            input.existingFiles.insert(suffix);

    const QString data = Folders::dataFolder();
    input.adminName = fileText(data + QStringLiteral("OsobniJmeno.ext"));
    input.adminPhone = fileText(data + QStringLiteral("OsobniTelefon.ext"));
    input.adminEmail = fileText(data + QStringLiteral("OsobniEmail.ext"));
    input.adminWeb = fileText(data + QStringLiteral("OsobniWeb.ext"));

    input.notes = fileText(OwnerRecord::dataPath(owner, QStringLiteral("_Poznamky.ext")));
    // The setting matters only for an owner who has notes.
    input.includeNotes = input.notes && Settings::read(SettingsOption::IncludeNotes);
    input.accounts = fileText(OwnerRecord::dataPath(owner, QStringLiteral("_Profily.ext")));
    input.mainAdminPassword = fileText(OwnerRecord::dataPath(owner, QStringLiteral("_HlavniAdmin.ext")));
}

OwnerListInput gather(const OwnerRecordValue& record) {
    OwnerListInput input;
    OwnerListValues::readRecord(record, input);
    readFiles(record.owner, input);
    return input;
}

} // namespace OwnerListSources
