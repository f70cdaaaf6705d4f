#pragma once

#include "detect/WmiTable.h"

namespace detect {

// Answers a management class with its instances. A class that the source
// does not know, or a source that fails, gives no instance.
class WmiSource {
public:
    virtual ~WmiSource() = default;
    virtual WmiTable list(const QString& className) = 0;
    // Drops whatever the source keeps from earlier answers.
    virtual void refresh() {}
};

} // namespace detect
