#include "core/details/WarrantyDates.h"

#include "common/AppError.h"
#include "common/DateForm.h"
#include "common/ErrorTexts.h"
#include "common/IniFile.h"
#include "common/TextFile.h"
#include "common/WriterLock.h"
#include "core/record/OwnerRecord.h"

namespace {

std::optional<QDate> readDate(const IniFile& ini, const QString& key, QString* error) {
    const QString text = ini.readString(QStringLiteral("Warranty"), key, QString());
    auto date = DateForm::parse(text);
    if (!date)
        *error = ErrorTexts::text("ErrorDateNotValid").arg(text);
    return date;
}

} // namespace

std::optional<WarrantyStatus> WarrantyDates::status(int slot, const QDate& today) const {
    const Slot& s = perSlot.at(slot);
    if (!s.hasFile || !s.to)
        return std::nullopt;
    return warrantyStatus(today, *s.to);
}

WarrantyDates readWarrantyDates(const QString& owner, MalformedDates onMalformed) {
    WarrantyDates dates;
    // The name is checked once; every file is this prefix and its suffix.
    const QString prefix = orThrow(OwnerRecord::dataPath(owner, QString()));
    const auto& table = componentSlots();
    for (size_t i = 0; i < table.size(); ++i) {
        const ComponentSlot& slot = table[i];
        const QString path = prefix + slot.warrantyFile();
        if (!TextFile::exists(path))
            continue;
        WarrantyDates::Slot& s = dates.perSlot[i];
        s.hasFile = true;
        const IniFile ini(path);
        QString error;
        s.from = readDate(ini, slot.fromKey(), &error);
        if (s.from)
            s.to = readDate(ini, slot.toKey(), &error);
        if (s.to)
            continue;
        if (onMalformed == MalformedDates::Skip) {
            s = WarrantyDates::Slot{true, std::nullopt, std::nullopt};
            dates.skipped.push_back(int(i));
            continue;
        }
        dates.error = error;
        dates.stoppedAt = int(i);
        break;
    }
    // Slots after a failure still say whether their file exists.
    if (!dates.error.isEmpty())
        for (size_t i = 0; i < table.size(); ++i)
            dates.perSlot[i].hasFile = TextFile::exists(prefix + table[i].warrantyFile());
    return dates;
}

void eraseUnusedWarrantySections(const QString& owner) {
    const QString prefix = orThrow(OwnerRecord::dataPath(owner, QString()));
    const auto eraseAll = [&](bool write) {
        bool found = false;
        for (const ComponentSlot& slot : componentSlots()) {
            const QString path = prefix + slot.settingsFile();
            if (!TextFile::exists(path))
                continue;
            IniFile ini(path);
            bool changed = false;
            for (const char* unused : {"WeekNumbers", "TodayDisplay", "TodayCircle"}) {
                const QString section = QLatin1String(unused) + QLatin1String(slot.key);
                if (ini.hasSection(section)) {
                    ini.eraseSection(section);
                    changed = true;
                }
            }
            if (changed && write)
                ini.save();
            found = found || changed;
        }
        return found;
    };
    // Nothing to erase writes nothing, not even the lock file.
    if (!eraseAll(false))
        return;
    // Upkeep only: while another copy writes, the sections wait for the next opening.
    const WriterLock lock;
    if (lock.held())
        eraseAll(true);
}
