#pragma once

#include "detect/WmiSource.h"

namespace detect {

struct WmiCondition {
    QString property;
    QString value;
};

// The instances of a class that meet every condition (text compared
// without regard to case, as the query language does).
WmiTable wmiSelect(WmiSource& source, const QString& className, const QList<WmiCondition>& where = {});
// The property of the one instance that matches; empty when none or
// several match.
QString wmiQueryValue(WmiSource& source, const QString& className, const QString& property,
                      const QList<WmiCondition>& where = {});
// Board maker and product joined by a blank; empty unless exactly one board.
QString wmiBaseBoardText(WmiSource& source);
// BIOS version, " v" and the SMBIOS major.minor when known.
QString wmiBiosVersionText(WmiSource& source);

} // namespace detect
