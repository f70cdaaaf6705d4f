/*
 * Loads each component slot's warranty start and end dates from its dates file under the owner's
 * path prefix, and erases three unused sections from the slots' settings files. readWarrantyDates
 * walks componentSlots() in order, reading the from key and then the to key of section Warranty
 * through DateForm. With Stop the first malformed date ends the walk; with Skip that slot is
 * cleared and recorded and the walk goes on. eraseUnusedWarrantySections makes a dry pass first
 * and takes the writer lock only when something is to be erased.
 */
#include "core/details/WarrantyDates.h"

#include "common/DateForm.h"
#include "common/ErrorTexts.h"
#include "common/IniFile.h"
#include "common/TextFile.h"
#include "common/WriterLock.h"
#include "core/record/OwnerRecord.h"

namespace {

Result<QDate> readDate(const IniFile& ini, const QString& key) {
    // A missing key is read as an empty text and goes through the same parse; a failure quotes the
    // text that was read.
    const QString text = ini.readString(QStringLiteral("Warranty"), key, QString());
    if (const std::optional<QDate> date = DateForm::parse(text))
        return *date;
    return ErrorTexts::failure(ErrorTexts::DateNotValid, {text});
}

} // namespace

std::optional<WarrantyStatus> WarrantyDates::status(int slot, const QDate& today) const {
    // at() throws std::out_of_range for a slot outside the array; a slot whose end date did not
    // load has no status even when its start date loaded.
    const Slot& s = perSlot.at(slot);
    if (!s.hasFile || !s.to)
        return std::nullopt;
    return warrantyStatus(today, *s.to);
}

WarrantyDates readWarrantyDates(const QString& owner, MalformedDates onMalformed) {
    WarrantyDates dates;
    // The name is checked once; every file is this prefix and its suffix.
    const QString prefix = OwnerRecord::storedPath(owner, QString());
    // An empty prefix ends reading at once: every slot stays without a file and nothing is
    // reported as malformed.
    if (prefix.isEmpty())
        return dates;
    const auto& table = componentSlots();
    for (size_t i = 0; i < table.size(); ++i) {
        const ComponentSlot& slot = table[i];
        const QString path = prefix + slot.warrantyFile();
        if (!TextFile::exists(path))
            continue;
        WarrantyDates::Slot& s = dates.perSlot[i];
        s.hasFile = true;
        const IniFile ini(path);
        Result<QDate> date = readDate(ini, slot.fromKey());
        if (date) {
            s.from = *date;
            // The end date is read only after the start date parsed, so in Stop mode a bad start
            // date leaves both unset, and a bad end date leaves the start date set.
            date = readDate(ini, slot.toKey());
            if (date) {
                s.to = *date;
                continue;
            }
        }
        if (onMalformed == MalformedDates::Skip) {
            // Skip also clears a start date already loaded, so a skipped slot has a file but
            // neither date.
            s = WarrantyDates::Slot{true, std::nullopt, std::nullopt};
            dates.skipped.push_back(int(i));
            continue;
        }
        // date holds whichever read failed, the start key's or the end key's.
        dates.malformed = date.failure();
        dates.stoppedAt = int(i);
        break;
    }
    // Slots after a failure still say whether their file exists.
    if (dates.malformed)
        for (size_t i = 0; i < table.size(); ++i)
            dates.perSlot[i].hasFile = TextFile::exists(prefix + table[i].warrantyFile());
    return dates;
}

Status eraseUnusedWarrantySections(const QString& owner) {
    const Result<QString> prefixNamed = OwnerRecord::dataPath(owner, QString());
    if (!prefixNamed)
        return prefixNamed.failure();
    const QString& prefix = *prefixNamed;
    // With write false the sections are erased only in the in-memory copy and nothing is saved;
    // the result only says whether any settings file held one of them.
    const auto eraseAll = [&](bool write) -> Result<bool> {
        bool found = false;
        for (const ComponentSlot& slot : componentSlots()) {
            const QString path = prefix + slot.settingsFile();
            if (!TextFile::exists(path))
                continue;
            IniFile ini(path);
            bool changed = false;
            for (const char* unused : {"WeekNumbers", "TodayDisplay", "TodayCircle"}) {
                // Each section name is the unused name followed by the slot's key, so each slot's
                // file is checked for its own three sections.
                const QString section = QLatin1String(unused) + QLatin1String(slot.key);
                if (ini.hasSection(section)) {
                    ini.eraseSection(section);
                    changed = true;
                }
            }
            if (changed && write) {
                if (const Status saved = ini.save(); !saved)
                    return saved.failure();
            }
            found = found || changed;
        }
        return found;
    };
    // Nothing to erase writes nothing, not even the lock file.
    if (const Result<bool> found = eraseAll(false); !found || !*found)
        return {};
    // Upkeep only: while another copy writes, the sections wait for the next opening.
    const WriterLock lock;
    if (!lock.held())
        return {};
    // The second pass rereads each file under the lock, so it erases what is there then; a failed
    // save stops the pass there, and files saved before it stay changed.
    if (const Result<bool> erased = eraseAll(true); !erased)
        return erased.failure();
    return {};
}
