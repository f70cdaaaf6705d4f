#pragma once

#include <QPixmap>

namespace detect {

// The picture beside the buttons: a desktop computer, drawn in code.
QPixmap computerPicture(const QSize& size);

} // namespace detect
