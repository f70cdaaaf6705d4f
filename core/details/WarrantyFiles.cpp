#include "core/details/WarrantyFiles.h"

#include "common/AppError.h"
#include "common/DateForm.h"
#include "common/FileMessages.h"
#include "common/IniFile.h"
#include "common/TextFile.h"
#include "core/record/OwnerRecord.h"
#include "core/store/StagedFiles.h"

namespace WarrantyFiles {

namespace {

QString section(const char* prefix, const ComponentSlot& slot) {
    return QLatin1String(prefix) + QLatin1String(slot.key);
}

} // namespace

Settings readSettings(const QString& owner, const ComponentSlot& slot) {
    const IniFile ini(orThrow(OwnerRecord::dataPath(owner, slot.settingsFile())));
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
    const QString settingsPath = orThrow(OwnerRecord::dataPath(owner, slot.settingsFile()));
    const QString datesPath = orThrow(OwnerRecord::dataPath(owner, slot.warrantyFile()));
    DetailFile::commit([&](StagedFiles& staged) {
        // Read under the lock, so no other copy's key is lost between.
        IniFile settings(settingsPath);
        IniFile dates(datesPath);
        // Neither is written while the other could not be read.
        settings.requireReadable();
        dates.requireReadable();
        settings.setInteger(section("Warranty", slot), QStringLiteral("Value"), period);
        settings.setBool(section("NoWarranty", slot), QStringLiteral("Checked"), false);
        settings.setBool(section("RememberWarranty", slot), QStringLiteral("Checked"), remember);
        dates.setString(QStringLiteral("Warranty"), slot.fromKey(), DateForm::format(from));
        dates.setString(QStringLiteral("Warranty"), slot.toKey(), DateForm::format(to));
        orThrow(staged.write(settingsPath, settings.bytes()));
        orThrow(staged.write(datesPath, dates.bytes()));
    });
}

void removeWarranty(const QString& owner, const ComponentSlot& slot) {
    const QString datesPath = orThrow(OwnerRecord::dataPath(owner, slot.warrantyFile()));
    const QString settingsPath = orThrow(OwnerRecord::dataPath(owner, slot.settingsFile()));
    DetailFile::commit([&](StagedFiles& staged) {
        // What could not be read was never shown, so it is not deleted either.
        IniFile(datesPath).requireReadable();
        IniFile(settingsPath).requireReadable();
        for (const QString& path : {datesPath, settingsPath})
            if (TextFile::exists(path))
                staged.remove(path);
    });
    for (const QString& path : {datesPath, settingsPath})
        if (TextFile::exists(path))
            throw AppError(FileMessages::notDeleted(path));
}

DetailFile::Stored readSerial(const QString& owner, const ComponentSlot& slot) {
    DetailFile::Stored stored = DetailFile::read(orThrow(OwnerRecord::dataPath(owner, slot.serialFile())));
    stored.text = TextFile::fromCrLf(stored.text);
    return stored;
}

void saveSerial(const QString& owner, const ComponentSlot& slot, const QString& text) {
    const QString path = orThrow(OwnerRecord::dataPath(owner, slot.serialFile()));
    DetailFile::storeMemo(path, text);
    if (text.isEmpty() && TextFile::exists(path))
        throw AppError(FileMessages::notDeleted(path));
}

bool hasComponent(const QString& owner, const ComponentSlot& slot) {
    return TextFile::exists(orThrow(OwnerRecord::dataPath(owner, QLatin1String(slot.presenceFile))));
}

bool hasDates(const QString& owner, const ComponentSlot& slot) {
    return TextFile::exists(orThrow(OwnerRecord::dataPath(owner, slot.warrantyFile())));
}

bool hasNote(const QString& owner, const ComponentSlot& slot) {
    return TextFile::exists(orThrow(OwnerRecord::dataPath(owner, slot.noteFile())));
}

QDate endDate(const QDate& start, int years) {
    // QDate::addYears already moves 29 February to the 28th.
    return start.addYears(years);
}

} // namespace WarrantyFiles
