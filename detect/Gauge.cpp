#include "detect/Gauge.h"

#include "detect/ReadableColour.h"

#include <QProgressBar>

namespace detect {

void styleGauge(QProgressBar* gauge, const QColor& textColour) {
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(11);
    font.setBold(true);
    gauge->setFont(font);
    // Sky blue as the VCL colour clSkyBlue. The percentage is drawn over the
    // white and the sky blue both: a shade of the text colour that reads on
    // the darker of them reads on either.
    const QColor skyBlue(0xA6, 0xCA, 0xF0);
    gauge->setStyleSheet(
        QStringLiteral("QProgressBar { border: 1px solid #808080; background: white; color: %1; }"
                       "QProgressBar::chunk { background: %2; }")
            .arg(ReadableColour::readableOn(textColour, skyBlue).name(), skyBlue.name()));
}

} // namespace detect
