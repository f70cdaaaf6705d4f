#include "detect/TFormPrubeh.h"

#include "detect/Gauge.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

namespace detect {

TFormPrubeh::TFormPrubeh(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FormPrubeh"));
    setWindowTitle(QStringLiteral("Exporting In Progress"));
    setFixedSize(321, 67);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    Label1 = new QLabel(QStringLiteral("Exporting in progress. Please, wait..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setGeometry(8, 8, 305, 16);

    Gauge1 = makeGauge(this, Qt::black);
    Gauge1->setGeometry(8, 32, 305, 25);

    FormCreate();
}

void TFormPrubeh::FormCreate() {
    Gauge1->setMinimum(0);
}

void TFormPrubeh::showOver(QWidget* window) {
    if (window) {
        const QRect frame = window->frameGeometry();
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
    show();
}

void TFormPrubeh::setProgress(int percent) {
    Gauge1->setValue(percent);
}

void TFormPrubeh::keyPressEvent(QKeyEvent* event) {
    // No way out while the file is written: Esc does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormPrubeh::closeEvent(QCloseEvent* event) {
    // Only the export closes it (hide()); the window manager cannot.
    event->ignore();
}

} // namespace detect
