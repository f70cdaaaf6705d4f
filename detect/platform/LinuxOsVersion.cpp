/*
 * Takes the OS name and edition from an os-release file under the root, preferring etc/ over
 * usr/lib/, and falls back to NAME plus VERSION, then to "Linux", so the name is never empty.
 */
#include "detect/platform/LinuxOsVersion.h"

#include "detect/platform/SysFiles.h"

namespace detect {

LinuxOsVersion::LinuxOsVersion(const QString& root) : m_root(root) {}

OsVersionInfo LinuxOsVersion::current() {
    SysFiles files(m_root);
    QString text = files.read(QStringLiteral("etc/os-release"));
    if (text.isEmpty())
        text = files.read(QStringLiteral("usr/lib/os-release"));
    const QHash<QString, QString> fields = SysFiles::parseShellAssignments(text);
    OsVersionInfo info;
    info.name = fields.value(QStringLiteral("PRETTY_NAME"));
    // With NAME=Debian and no VERSION this gives "Debian" once the dangling space is trimmed.
    if (info.name.isEmpty())
        info.name = (fields.value(QStringLiteral("NAME")) + QLatin1Char(' ') +
                     fields.value(QStringLiteral("VERSION")))
                        .trimmed();
    if (info.name.isEmpty())
        info.name = QStringLiteral("Linux");
    info.edition = fields.value(QStringLiteral("VARIANT"));
    return info;
}

} // namespace detect
