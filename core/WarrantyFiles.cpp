/*
 * Reads and writes the warranty of one component slot of an owner, all under the owner's data
 * folder: the no-warranty, remember and period settings go in one ini file, the from and to dates
 * in another, and the serial number in a text file. Before any change, the files it would replace
 * or delete are checked to be readable, so content that was never shown is not lost.
 */
#include "core/WarrantyFiles.h"

#include "common/AppError.h"
#include "common/DateForm.h"
#include "common/FileMessages.h"
#include "common/Folders.h"
#include "common/IniFile.h"
#include "common/OwnerRecord.h"
#include "common/TextFile.h"

namespace WarrantyFiles {

namespace {

QString section(const char* prefix, const ComponentSlot& slot) {
    // Sections are named by the prefix followed by slot.key, so each slot reads and writes its own
    // sections.
    return QLatin1String(prefix) + QLatin1String(slot.key);
}

void removeFile(const QString& path) {
    // A missing file counts as removed; only a failed deletion of an existing file throws.
    if (TextFile::exists(path) && !TextFile::remove(path))
        throw AppError(FileMessages::notDeleted(path));
}

} // namespace

Settings readSettings(const QString& owner, const ComponentSlot& slot) {
    const IniFile ini(OwnerRecord::dataPath(owner, slot.settingsFile()));
    Settings settings;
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
    IniFile dates(datesPath);
    // Neither is written while the other could not be read.
    settings.requireReadable();
    dates.requireReadable();
    settings.setInteger(section("Warranty", slot), QStringLiteral("Value"), period);
    // Saving a warranty always clears the no-warranty flag, which reads as true when it is absent.
    settings.setBool(section("NoWarranty", slot), QStringLiteral("Checked"), false);
    settings.setBool(section("RememberWarranty", slot), QStringLiteral("Checked"), remember);
    settings.save();

    dates.setString(QStringLiteral("Warranty"), slot.fromKey(), DateForm::format(from));
    dates.setString(QStringLiteral("Warranty"), slot.toKey(), DateForm::format(to));
    dates.save();
}

void removeWarranty(const QString& owner, const ComponentSlot& slot) {
    const QString datesPath = OwnerRecord::dataPath(owner, slot.warrantyFile());
    const QString settingsPath = OwnerRecord::dataPath(owner, slot.settingsFile());
    // What could not be read was never shown, so it is not deleted either.
    IniFile(datesPath).requireReadable();
    IniFile(settingsPath).requireReadable();
    // Both files were checked readable first, so a file that cannot be read leaves both files in
    // place.
    removeFile(datesPath);
    removeFile(settingsPath);
}

std::optional<QString> readSerial(const QString& owner, const ComponentSlot& slot) {
    const QString path = OwnerRecord::dataPath(owner, slot.serialFile());
    // A missing file and one that cannot be read both give nullopt.
    if (!TextFile::exists(path))
        return std::nullopt;
    const std::optional<QString> text = TextFile::readText(path);
    if (!text)
        return std::nullopt;
    // CRLF line ends are turned into the in-memory form here; saveSerial turns them back with
    // toCrLf.
    return TextFile::fromCrLf(*text);
}

void saveSerial(const QString& owner, const ComponentSlot& slot, const QString& text) {
    const QString path = OwnerRecord::dataPath(owner, slot.serialFile());
    // A serial number that could not be read showed as an empty field: it
    // is neither written over nor deleted.
    if (TextFile::exists(path) && !TextFile::readBytes(path))
        throw AppError(FileMessages::notReadNotWritten(path));
    Folders::ensureFolder(Folders::dataFolder());
    // An empty text deletes the file instead of writing an empty one.
    if (text.isEmpty()) {
        removeFile(path);
        return;
    }
    TextFile::writeText(path, TextFile::toCrLf(text));
}

// Presence is judged by the file existing alone; its content is not read.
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
