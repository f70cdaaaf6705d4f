#pragma once

#include <QColor>

class QProgressBar;

namespace detect {

// Makes a form's gauge a sky-blue bar with its percentage in bold Verdana,
// in a shade of textColour that reads on it.
void styleGauge(QProgressBar* gauge, const QColor& textColour);

} // namespace detect
