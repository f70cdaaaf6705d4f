/*
 * Reads and writes an owner's per-slot warranty data: the settings INI (period and two flags), the
 * dates INI and the serial-number text file, plus checks for whether related files exist. Reads go
 * through OwnerRecord::storedPath and fall back to defaults when something is absent. Writes first
 * resolve the owner's data path with OwnerRecord::dataPath and return its failure before any file
 * is touched. They then stage every change inside DetailFile::commit. removeWarranty and
 * saveSerial check the disk again afterwards and report a file that is still there.
 */
#include "core/details/WarrantyFiles.h"

#include "common/DateForm.h"
#include "common/FileMessages.h"
#include "common/IniFile.h"
#include "common/TextFile.h"
#include "core/record/OwnerRecord.h"
#include "core/store/StagedFiles.h"

namespace WarrantyFiles {

namespace {

// Builds one INI section name from a prefix and the slot key, e.g. "Warranty" with slot key "CPU"
// gives "WarrantyCPU".
QString section(const char* prefix, const ComponentSlot& slot) {
    return QLatin1String(prefix) + QLatin1String(slot.key);
}

} // namespace

Settings readSettings(const QString& owner, const ComponentSlot& slot) {
    const IniFile ini(OwnerRecord::storedPath(owner, slot.settingsFile()));
    Settings settings;
    settings.noWarranty = ini.readBool(section("NoWarranty", slot), QStringLiteral("Checked"), true);
    settings.remember = ini.readBool(section("RememberWarranty", slot), QStringLiteral("Checked"), false);
    // The stored period is clamped rather than rejected, so a stored 80 reads as 50 and -3 reads
    // as 0.
    settings.period =
        qBound(MinPeriod, ini.readInteger(section("Warranty", slot), QStringLiteral("Value"), DefaultPeriod),
               MaxPeriod);
    return settings;
}

Status saveWarranty(const QString& owner, const ComponentSlot& slot, int period, bool remember,
                    const QDate& from, const QDate& to) {
    // The empty name asks for the owner's folder prefix alone; both file paths are built below by
    // appending the slot's suffixes to it.
    const Result<QString> prefix = OwnerRecord::dataPath(owner, QString());
    if (!prefix)
        return prefix.failure();
    const QString settingsPath = *prefix + slot.settingsFile();
    const QString datesPath = *prefix + slot.warrantyFile();
    return DetailFile::commit([&](StagedFiles& staged) -> Status {
        // Read under the lock, so no other copy's key is lost between.
        IniFile settings(settingsPath);
        // Both files are loaded whole, so the set calls below change only their own keys and leave
        // every other key of the file as it was.
        IniFile dates(datesPath);
        // Neither is written while the other could not be read.
        if (const Status readable = settings.requireReadable(); !readable)
            return readable.failure();
        if (const Status readable = dates.requireReadable(); !readable)
            return readable.failure();
        settings.setInteger(section("Warranty", slot), QStringLiteral("Value"), period);
        // Saving a period always clears the no-warranty flag, so readSettings afterwards reports a
        // warranty for this slot.
        settings.setBool(section("NoWarranty", slot), QStringLiteral("Checked"), false);
        settings.setBool(section("RememberWarranty", slot), QStringLiteral("Checked"), remember);
        // Both dates share the section "Warranty" and are told apart by the slot's English stem,
        // e.g. "MotherboardFrom" and "MotherboardTo".
        dates.setString(QStringLiteral("Warranty"), slot.fromKey(), DateForm::format(from));
        dates.setString(QStringLiteral("Warranty"), slot.toKey(), DateForm::format(to));
        // A failed write returns from the callback before the second file is staged, so the dates
        // file is not staged alone.
        if (const Status written = staged.write(settingsPath, settings.bytes()); !written)
            return written.failure();
        if (const Status written = staged.write(datesPath, dates.bytes()); !written)
            return written.failure();
        // A default-constructed Status is success, the same value the readability checks above
        // test with the ! operator.
        return {};
    });
}

Status removeWarranty(const QString& owner, const ComponentSlot& slot) {
    const Result<QString> prefix = OwnerRecord::dataPath(owner, QString());
    if (!prefix)
        return prefix.failure();
    const QString datesPath = *prefix + slot.warrantyFile();
    const QString settingsPath = *prefix + slot.settingsFile();
    const Status removed = DetailFile::commit([&](StagedFiles& staged) -> Status {
        // What could not be read was never shown, so it is not deleted either.
        if (const Status readable = IniFile(datesPath).requireReadable(); !readable)
            return readable.failure();
        if (const Status readable = IniFile(settingsPath).requireReadable(); !readable)
            return readable.failure();
        // Only files that exist are staged for removal, so a slot with no dates file still removes
        // its settings file and succeeds.
        for (const QString& path : {datesPath, settingsPath})
            if (TextFile::exists(path))
                staged.remove(path);
        return {};
    });
    if (!removed)
        return removed.failure();
    // Once the commit succeeds, a file that is still present is reported through
    // FileMessages::notDeleted, and the dates file is checked first.
    for (const QString& path : {datesPath, settingsPath})
        if (TextFile::exists(path))
            return FileMessages::notDeleted(path);
    return {};
}

DetailFile::Stored readSerial(const QString& owner, const ComponentSlot& slot) {
    // Only the text is converted from CR LF to field line ends; the rest of Stored, including an
    // unreadable state from DetailFile::read, is returned unchanged.
    DetailFile::Stored stored = DetailFile::read(OwnerRecord::storedPath(owner, slot.serialFile()));
    stored.text = TextFile::fromCrLf(stored.text);
    return stored;
}

Status saveSerial(const QString& owner, const ComponentSlot& slot, const QString& text) {
    // Unlike the warranty functions, this asks dataPath for the full file path directly instead of
    // a prefix.
    const Result<QString> pathNamed = OwnerRecord::dataPath(owner, slot.serialFile());
    if (!pathNamed)
        return pathNamed.failure();
    const QString& path = *pathNamed;
    if (const Status stored = DetailFile::storeMemo(path, text); !stored)
        return stored.failure();
    // For an empty text, storeMemo is expected to delete the file; a file that still exists
    // afterwards is reported as not deleted.
    if (text.isEmpty() && TextFile::exists(path))
        return FileMessages::notDeleted(path);
    return {};
}

bool hasComponent(const QString& owner, const ComponentSlot& slot) {
    // presenceFile is a plain Latin-1 name such as "_CPU.ext", so it needs no formatting, unlike
    // the other slot file names.
    return TextFile::exists(OwnerRecord::storedPath(owner, QLatin1String(slot.presenceFile)));
}

bool hasDates(const QString& owner, const ComponentSlot& slot) {
    return TextFile::exists(OwnerRecord::storedPath(owner, slot.warrantyFile()));
}

bool hasNote(const QString& owner, const ComponentSlot& slot) {
    return TextFile::exists(OwnerRecord::storedPath(owner, slot.noteFile()));
}

// A period of 0 returns the start date itself.
QDate endDate(const QDate& start, int years) {
    // QDate::addYears already moves 29 February to the 28th.
    return start.addYears(years);
}

} // namespace WarrantyFiles
