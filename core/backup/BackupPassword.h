#pragma once

#include <QString>

// The password of the backup archives, one value for both archives of a
// pair and for writing and restoring alike: Settings.ini, section "Backup",
// key "Password". Without that key, or with it empty, it is the value every
// backup written so far uses. Never logged or shown.
namespace BackupPassword {

QString value();

// Where the setting is read.
inline constexpr const char* kSection = "Backup";
inline constexpr const char* kKey = "Password";

} // namespace BackupPassword
