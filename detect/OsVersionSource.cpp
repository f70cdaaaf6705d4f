#include "detect/OsVersionSource.h"

#include <utility>

namespace detect {

bool isRefusedVersion(WindowsVersion version) {
    switch (version) {
    case WindowsVersion::Win95:
    case WindowsVersion::Win95OSR2:
    case WindowsVersion::Win98:
    case WindowsVersion::Win98SE:
    case WindowsVersion::WinNT4:
    case WindowsVersion::WinNT31:
    case WindowsVersion::WinNT35:
    case WindowsVersion::WinNT351:
        return true;
    default:
        return false;
    }
}

WindowsVersion windowsVersionFromName(const QString& name) {
    static const std::pair<const char*, WindowsVersion> kNames[] = {
        {"Win95", WindowsVersion::Win95},
        {"Win95OSR2", WindowsVersion::Win95OSR2},
        {"Win98", WindowsVersion::Win98},
        {"Win98SE", WindowsVersion::Win98SE},
        {"WinME", WindowsVersion::WinME},
        {"WinNT31", WindowsVersion::WinNT31},
        {"WinNT35", WindowsVersion::WinNT35},
        {"WinNT351", WindowsVersion::WinNT351},
        {"WinNT4", WindowsVersion::WinNT4},
        {"Win2000", WindowsVersion::Win2000},
        {"WinXP", WindowsVersion::WinXP},
        {"WinXP64", WindowsVersion::WinXP64},
        {"WinServer2003", WindowsVersion::WinServer2003},
        {"WinServer2003R2", WindowsVersion::WinServer2003R2},
        {"WinVista", WindowsVersion::WinVista},
        {"WinServer2008", WindowsVersion::WinServer2008},
    };
    for (const auto& [text, version] : kNames)
        if (name == QLatin1String(text))
            return version;
    return WindowsVersion::Unknown;
}

} // namespace detect
