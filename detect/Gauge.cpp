#include "detect/Gauge.h"

#include <QProgressBar>

namespace detect {

QProgressBar* makeGauge(QWidget* parent, const QColor& textColour) {
    auto* gauge = new QProgressBar(parent);
    gauge->setObjectName(QStringLiteral("Gauge1"));
    gauge->setRange(0, 100);
    gauge->setValue(0);
    gauge->setTextVisible(true);
    gauge->setAlignment(Qt::AlignCenter);
    gauge->setFormat(QStringLiteral("%p%"));
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(11);
    font.setBold(true);
    gauge->setFont(font);
    // Sky blue as the VCL colour clSkyBlue.
    gauge->setStyleSheet(
        QStringLiteral("QProgressBar { border: 1px solid #808080; background: white; color: %1; }"
                       "QProgressBar::chunk { background: #A6CAF0; }")
            .arg(textColour.name()));
    return gauge;
}

} // namespace detect
