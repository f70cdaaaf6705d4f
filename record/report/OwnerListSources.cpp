#include "record/report/OwnerListSources.h"
#include "common/ErrorTexts.h"

#include "common/Folders.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "core/record/OwnerRecord.h"
#include "core/report/OwnerListValues.h"

namespace {

// A file's text as a memo shows it after loading it: "\n" between lines.
// Nothing when there is no file; a file that cannot be read fails.
Result<std::optional<QString>> fileText(const QString& path) {
    if (!TextFile::exists(path))
        return std::optional<QString>();
    const auto text = TextFile::readText(path);
    if (!text)
        return ErrorTexts::failure(ErrorTexts::FileNotRead, {path}, text.failure().systemError());
    return std::optional<QString>(TextFile::splitLines(*text).join(QLatin1Char('\n')));
}

} // namespace

namespace OwnerListSources {

Status readFiles(const QString& owner, OwnerListInput& input) {
    const Result<QString> prefix = OwnerRecord::dataPath(owner, QString());
    if (!prefix)
        return prefix.failure();
    for (const QString& suffix : OwnerListValues::fileSuffixes())
        if (TextFile::exists(*prefix + suffix))
            input.existingFiles.insert(suffix);

    const QString data = Folders::dataFolder();
    // In the order they were always read: the first that fails is told.
    const std::pair<std::optional<QString> OwnerListInput::*, QString> files[] = {
        {&OwnerListInput::adminName, data + QStringLiteral("OsobniJmeno.ext")},
        {&OwnerListInput::adminPhone, data + QStringLiteral("OsobniTelefon.ext")},
        {&OwnerListInput::adminEmail, data + QStringLiteral("OsobniEmail.ext")},
        {&OwnerListInput::adminWeb, data + QStringLiteral("OsobniWeb.ext")},
        {&OwnerListInput::notes, *prefix + QStringLiteral("_Poznamky.ext")},
        {&OwnerListInput::accounts, *prefix + QStringLiteral("_Profily.ext")},
        {&OwnerListInput::mainAdminPassword, *prefix + QStringLiteral("_HlavniAdmin.ext")},
    };
    for (const auto& [field, path] : files) {
        Result<std::optional<QString>> text = fileText(path);
        if (!text)
            return text.failure();
        input.*field = std::move(text).value();
    }
    // The setting matters only for an owner who has notes.
    input.includeNotes = input.notes && Settings::read(SettingsOption::IncludeNotes);
    return {};
}

Result<OwnerListInput> gather(const OwnerRecordValue& record) {
    OwnerListInput input;
    OwnerListValues::readRecord(record, input);
    const Status read = readFiles(record.owner, input);
    if (!read)
        return read.failure();
    return input;
}

} // namespace OwnerListSources
