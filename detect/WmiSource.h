#pragma once

#include "detect/WmiTable.h"

#include <QStringList>

namespace detect {

// Answers a management class with its instances. A class that the source
// does not know, or a source that fails, gives no instance.
class WmiSource {
public:
    virtual ~WmiSource() = default;
    virtual WmiTable list(const QString& className) = 0;
    // Drops whatever the source keeps from earlier answers; the classes
    // named are asked for next (a source may start on them at once).
    virtual void refresh(const QStringList& classNames) { Q_UNUSED(classNames); }
};

} // namespace detect
