#include "core/backup/BackupPassword.h"

#include "common/Settings.h"

namespace BackupPassword {

QString value() {
    // The value older versions built in; existing backups need it.
    static const QString kDefault = QStringLiteral("tamblorquesh");
    const QString stored = Settings::readString(QLatin1String(kSection), QLatin1String(kKey), kDefault);
    // An empty value would leave the archives open to anyone.
    return stored.isEmpty() ? kDefault : stored;
}

} // namespace BackupPassword
