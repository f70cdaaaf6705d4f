/*
 * Reads and writes one owner's per-slot warranty files, all located through OwnerRecord::dataPath.
 * The settings file holds the period and the two check box states, the dates file holds the start
 * and end, and a text file holds the serial number. Failures to write or delete are thrown again
 * as AppError, with a text naming the path. readSerial returns no value for a missing or
 * unreadable file. The has* checks only test whether a file exists.
 */
#include "details/WarrantyFiles.h"
#include "common/ErrorTexts.h"

#include "common/AppError.h"
#include "common/DateForm.h"
#include "common/Folders.h"
#include "common/IniFile.h"
#include "common/OwnerRecord.h"
#include "common/TextFile.h"

namespace WarrantyFiles {

namespace {

// Prefix and key are joined, so the prefix Warranty and the key CPU give the section WarrantyCPU.
QString section(const char* prefix, const ComponentSlot& slot) {
    return QLatin1String(prefix) + QLatin1String(slot.key);
}

// Replaces whatever the save threw with the not-written text naming the file's path; the first
// error's own text is dropped.
void saveIni(const IniFile& ini) {
    try {
        ini.save();
    } catch (const AppError&) {
        throw AppError(ErrorTexts::text("ErrorFileNotWritten").arg(ini.path()));
    }
}

// A file that is already absent counts as removed; only a failed delete of an existing file
// throws.
void removeFile(const QString& path) {
    if (TextFile::exists(path) && !TextFile::remove(path))
        throw AppError(ErrorTexts::text("ErrorFileNotDeleted").arg(path));
}

} // namespace

Settings readSettings(const QString& owner, const ComponentSlot& slot) {
    const IniFile ini(OwnerRecord::dataPath(owner, slot.settingsFile()));
    Settings settings;
    // With nothing stored, the slot reads as having no warranty, not remembered, with
    // DefaultPeriod. A stored period outside MinPeriod..MaxPeriod is clamped to the nearer end.
    settings.noWarranty = ini.readBool(section("NoWarranty", slot), QStringLiteral("Checked"), true);
    settings.remember = ini.readBool(section("RememberWarranty", slot), QStringLiteral("Checked"), false);
    settings.period =
        qBound(MinPeriod, ini.readInteger(section("Warranty", slot), QStringLiteral("Value"), DefaultPeriod),
               MaxPeriod);
    return settings;
}

void saveWarranty(const QString& owner, const ComponentSlot& slot, int period, bool remember,
                  const QDate& from, const QDate& to) {
    const QString settingsPath = OwnerRecord::dataPath(owner, slot.settingsFile());
    const QString datesPath = OwnerRecord::dataPath(owner, slot.warrantyFile());
    // One level, as everywhere; a failure shows in the write below.
    Folders::ensureFolder(Folders::dataFolder());

    IniFile settings(settingsPath);
    settings.setInteger(section("Warranty", slot), QStringLiteral("Value"), period);
    // Saving a period always clears the no-warranty flag.
    settings.setBool(section("NoWarranty", slot), QStringLiteral("Checked"), false);
    settings.setBool(section("RememberWarranty", slot), QStringLiteral("Checked"), remember);
    // Settings are saved before the dates, so if this save throws, the dates file is left as it
    // was.
    saveIni(settings);

    IniFile dates(datesPath);
    dates.setString(QStringLiteral("Warranty"), slot.fromKey(), DateForm::format(from));
    dates.setString(QStringLiteral("Warranty"), slot.toKey(), DateForm::format(to));
    saveIni(dates);
}

void removeWarranty(const QString& owner, const ComponentSlot& slot) {
    const QString datesPath = OwnerRecord::dataPath(owner, slot.warrantyFile());
    const QString settingsPath = OwnerRecord::dataPath(owner, slot.settingsFile());
    // The dates file is deleted first; if that throws, the settings file stays.
    removeFile(datesPath);
    removeFile(settingsPath);
}

std::optional<QString> readSerial(const QString& owner, const ComponentSlot& slot) {
    const QString path = OwnerRecord::dataPath(owner, slot.serialFile());
    if (!TextFile::exists(path))
        return std::nullopt;
    const std::optional<QString> text = TextFile::readText(path);
    // A missing file and a failed read both give no value, so the caller cannot tell the two
    // apart.
    if (!text)
        return std::nullopt;
    // saveSerial stores the text through toCrLf, and fromCrLf here undoes that on reading.
    return TextFile::fromCrLf(*text);
}

void saveSerial(const QString& owner, const ComponentSlot& slot, const QString& text) {
    const QString path = OwnerRecord::dataPath(owner, slot.serialFile());
    Folders::ensureFolder(Folders::dataFolder());
    // An empty serial deletes the file instead of writing an empty one, so a later readSerial
    // gives no value.
    if (text.isEmpty()) {
        removeFile(path);
        return;
    }
    try {
        TextFile::writeText(path, TextFile::toCrLf(text));
    } catch (const AppError&) {
        throw AppError(ErrorTexts::text("ErrorFileNotCreated").arg(path));
    }
}

bool hasComponent(const QString& owner, const ComponentSlot& slot) {
    return TextFile::exists(OwnerRecord::dataPath(owner, QLatin1String(slot.presenceFile)));
}

bool hasDates(const QString& owner, const ComponentSlot& slot) {
    return TextFile::exists(OwnerRecord::dataPath(owner, slot.warrantyFile()));
}

bool hasNote(const QString& owner, const ComponentSlot& slot) {
    return TextFile::exists(OwnerRecord::dataPath(owner, slot.noteFile()));
}

QDate endDate(const QDate& start, int years) {
    // QDate::addYears already moves 29 February to the 28th.
    return start.addYears(years);
}

} // namespace WarrantyFiles
