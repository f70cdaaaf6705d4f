#pragma once

#include <QString>

namespace detect {

// The classification of the running system; anything not named is Unknown.
enum class WindowsVersion {
    Unknown,
    Win95,
    Win95OSR2,
    Win98,
    Win98SE,
    WinME,
    WinNT31,
    WinNT35,
    WinNT351,
    WinNT4,
    Win2000,
    WinXP,
    WinXP64,
    WinServer2003,
    WinServer2003R2,
    WinVista,
    WinServer2008,
};

struct OsVersionInfo {
    WindowsVersion version = WindowsVersion::Unknown;
    QString name;    // "Windows XP", "Debian GNU/Linux 12 (bookworm)"
    QString edition; // "Professional", or empty
};

// The versions the utility refuses to run on.
bool isRefusedVersion(WindowsVersion version);
// "WinXP", "Win98SE" ... as the enumerator is named; Unknown otherwise.
WindowsVersion windowsVersionFromName(const QString& name);

class OsVersionSource {
public:
    virtual ~OsVersionSource() = default;
    virtual OsVersionInfo current() = 0;
};

} // namespace detect
