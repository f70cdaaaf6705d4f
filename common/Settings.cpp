#include "common/Settings.h"

#include "common/Folders.h"
#include "common/IniFile.h"
#include "common/TextFile.h"

#include <array>

namespace {
constexpr std::array<SettingsEntry, 17> kEntries{{
    {SettingsOption::Czech, "Czech", "Checked", true},
    {SettingsOption::Dutch, "Dutch", "Checked", false},
    {SettingsOption::English, "English", "Checked", false},
    {SettingsOption::French, "French", "Checked", false},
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
} // namespace

namespace Settings {

const SettingsEntry& entry(SettingsOption option) {
    return kEntries[static_cast<size_t>(option)];
}

QString path() {
    return Folders::dataFolder() + QStringLiteral("Settings.ini");
}

bool exists() {
    return TextFile::exists(path());
}

bool read(SettingsOption option) {
    const SettingsEntry& e = entry(option);
    return IniFile(path()).readBool(QLatin1String(e.section), QLatin1String(e.key), e.defaultValue);
}

void write(SettingsOption option, bool value) {
    const SettingsEntry& e = entry(option);
    IniFile::writeString(path(), QLatin1String(e.section), QLatin1String(e.key),
                         value ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace Settings
