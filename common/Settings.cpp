#include "common/Settings.h"

#include "common/BoundedFile.h"
#include "common/FileMessages.h"
#include "common/Folders.h"
#include "common/TextFile.h"

#include <array>

namespace {
// The fixed options, in the order of SettingsOption.
struct OptionRow {
    SettingsOption option;
    const char* section;
    const char* key;
    bool defaultValue;
};
constexpr std::array<OptionRow, 13> kOptions{{
    {SettingsOption::ShowWeekNumbers, "ShowWeekNumbers", "Checked", true},
    {SettingsOption::ShowToday, "ShowToday", "Checked", true},
    {SettingsOption::ShowCircle, "ShowCircle", "Checked", true},
    {SettingsOption::ShowCircleEnabled, "ShowCircleEnabled", "Enabled", true},
    {SettingsOption::LargeIcon, "LargeIcon", "Checked", false},
    {SettingsOption::SmallIcon, "SmallIcon", "Checked", false},
    {SettingsOption::List, "List", "Checked", false},
    {SettingsOption::Report, "Report", "Checked", true},
    {SettingsOption::Thumbnail, "Thumbnail", "Checked", false},
    {SettingsOption::Tile, "Tile", "Checked", false},
    {SettingsOption::CheckUpdates, "CheckUpdates", "Checked", false},
    {SettingsOption::ShowHint, "ShowHint", "Checked", true},
    {SettingsOption::IncludeNotes, "IncludeNotes", "Checked", false},
}};
static_assert([] {
    for (size_t i = 0; i < kOptions.size(); ++i)
        if (static_cast<size_t>(kOptions[i].option) != i)
            return false;
    return true;
}());

// File times come from a clock that advances in ticks of a few
// milliseconds, so a change within the same tick as the last look may keep
// every part of the stamp. A file changed this recently is compared byte
// for byte instead of trusted.
constexpr qint64 kRacyNs = 100'000'000;

// The parsed file as last read or written, and the stamp it had then.
struct Cache {
    bool valid = false;
    QString path;
    BoundedFile::Stamp stamp;
    qint64 checkedNs = 0; // when the bytes were last known to match the file
    bool exists = false;
    bool refused = false;
    bool unreadable = false; // something else is there, or it could not be read
    QByteArray bytes;
    IniFile ini;
};

Cache g_cache;

void load(Cache& cache, const QString& path, const BoundedFile::Stamp& stamp, qint64 now) {
    cache = Cache{};
    cache.valid = true;
    cache.path = path;
    cache.stamp = stamp;
    cache.checkedNs = now;
    Result<QByteArray> read = BoundedFile::read(path);
    if (read) {
        cache.exists = true;
        cache.bytes = std::move(read).value();
        cache.ini = IniFile::fromBytes(cache.bytes);
    } else if (BoundedFile::isTooLarge(read.failure())) {
        cache.exists = true;
        cache.refused = true;
        BoundedFile::reportTooLarge(path, stamp);
    } else if (!BoundedFile::isMissing(read.failure())) {
        cache.unreadable = true;
    }
}

// The cache, brought up to date with the file when it changed.
const Cache& current() {
    const QString path = Settings::path();
    const qint64 now = BoundedFile::nowNs();
    const BoundedFile::Stamp stamp = BoundedFile::stamp(path);
    Cache& cache = g_cache;
    if (!cache.valid || cache.path != path || cache.stamp != stamp) {
        load(cache, path, stamp, now);
        return cache;
    }
    if (std::max(stamp.modifiedNs, stamp.changedNs) + kRacyNs < cache.checkedNs)
        return cache;
    if (cache.exists && !cache.refused) {
        const Result<QByteArray> read = BoundedFile::read(path);
        if (!read || *read != cache.bytes) {
            load(cache, path, BoundedFile::stamp(path), now);
            return cache;
        }
    }
    cache.checkedNs = now;
    return cache;
}

Status store(const QString& path, const IniFile& ini) {
    // The whole file in the form it was read in (a UTF-16 file stays so).
    const QByteArray bytes = ini.bytes();
    // The cache follows only a write that succeeded.
    if (const Status written = TextFile::writeBytes(path, bytes); !written)
        return written;
    Cache& cache = g_cache;
    cache = Cache{};
    cache.valid = true;
    cache.path = path;
    cache.stamp = BoundedFile::stamp(path);
    cache.checkedNs = BoundedFile::nowNs();
    cache.exists = true;
    cache.bytes = bytes;
    cache.ini = ini;
    return {};
}

QString flag(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

SettingsEntry::SettingsEntry(SettingsOption option) {
    const OptionRow& row = kOptions[static_cast<size_t>(option)];
    section = QLatin1String(row.section);
    key = QLatin1String(row.key);
    defaultValue = row.defaultValue;
}

SettingsEntry::SettingsEntry(Language language)
    : section(languageName(language)), key(QStringLiteral("Checked")),
      defaultValue(language == defaultLanguage) {}

namespace Settings {

QString path() {
    return Folders::dataFolder() + QStringLiteral("Settings.ini");
}

bool exists() {
    return current().exists;
}

bool refused() {
    return current().refused;
}

IniFile file() {
    return current().ini;
}

bool read(const SettingsEntry& entry) {
    return current().ini.readBool(entry.section, entry.key, entry.defaultValue);
}

QString readString(const QString& section, const QString& key, const QString& defaultValue) {
    return current().ini.readString(section, key, defaultValue);
}

Status write(const SettingsEntry& entry, bool value) {
    return write({{entry, value}});
}

Status write(const QList<std::pair<SettingsEntry, bool>>& values) {
    const Cache& cache = current();
    // A refused file is left exactly as it is; the user was told so.
    if (cache.refused)
        return {};
    // Neither is anything else that stands there (a named pipe, a folder).
    if (cache.unreadable)
        return FileMessages::notReadNotWritten(cache.path);
    IniFile ini = cache.ini;
    bool changed = false;
    for (const auto& [entry, value] : values) {
        const QString& section = entry.section;
        const QString& key = entry.key;
        // Only a key that is missing or reads otherwise is written, so a
        // start that changes nothing writes nothing.
        if (ini.hasKey(section, key) && ini.readString(section, key, QString()) == flag(value))
            continue;
        ini.setString(section, key, flag(value));
        changed = true;
    }
    if (!changed)
        return {};
    return store(cache.path, ini);
}

} // namespace Settings
