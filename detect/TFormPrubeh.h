#pragma once

#include "detect/ui_TFormPrubeh.h"

#include <QDialog>

namespace detect {

// The progress window of the export: no close box, shown without being modal.
// Its controls stand in its form (TFormPrubeh.ui) and are its own; tests
// find them by their object names.
class TFormPrubeh : public QDialog, private Ui::TFormPrubeh {
    Q_OBJECT
public:
    explicit TFormPrubeh(QWidget* parent = nullptr);

    // Centred over the given window, then shown.
    void showOver(QWidget* window);
    // The gauge at percent (0 to 100).
    void setProgress(int percent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void FormCreate();
};

} // namespace detect
