#pragma once

#include <QColor>

class QProgressBar;
class QWidget;

namespace detect {

// A gauge: a sky-blue bar with its percentage in bold Verdana.
QProgressBar* makeGauge(QWidget* parent, const QColor& textColour);

} // namespace detect
