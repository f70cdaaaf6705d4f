#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace detect {

// The progress window of the export: no close box, shown without being modal.
class TFormPrubeh : public QDialog {
    Q_OBJECT
public:
    explicit TFormPrubeh(QWidget* parent = nullptr);

    QLabel* Label1;
    QProgressBar* Gauge1;

    // Centred over the given window, then shown.
    void showOver(QWidget* window);

public slots:
    void FormCreate();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace detect
