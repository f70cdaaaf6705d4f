#pragma once

#include <QByteArray>
#include <QString>

namespace detect::Edid {

// The monitor name of an EDID block; without one the maker's code and the
// product number ("SAM0123"); empty when the block is no EDID.
QString monitorName(const QByteArray& edid);

} // namespace detect::Edid
