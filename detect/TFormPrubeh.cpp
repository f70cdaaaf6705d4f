#include "detect/TFormPrubeh.h"

#include "detect/Gauge.h"
#include "ui_TFormPrubeh.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>

namespace detect {

TFormPrubeh::TFormPrubeh(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TFormPrubeh>()) {
    ui->setupUi(this);
    // Fonts in pixels, which a form cannot hold.
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    styleGauge(ui->Gauge1, Qt::black);
    FormCreate();
}

TFormPrubeh::~TFormPrubeh() = default;

void TFormPrubeh::FormCreate() {
    ui->Gauge1->setMinimum(0);
}

void TFormPrubeh::showOver(QWidget* window) {
    if (window) {
        const QRect frame = window->frameGeometry();
        move(frame.center() - QPoint(width() / 2, height() / 2));
    }
    show();
}

void TFormPrubeh::setProgress(int percent) {
    ui->Gauge1->setValue(percent);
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
