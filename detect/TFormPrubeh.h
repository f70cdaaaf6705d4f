#pragma once

#include <QDialog>
#include <memory>

namespace detect {

namespace Ui {
class TFormPrubeh;
}

// The progress window of the export: no close box, shown without being modal.
// Its controls stand in its form (TFormPrubeh.ui) and are its own; tests
// find them by their object names.
class TFormPrubeh : public QDialog {
    Q_OBJECT
public:
    explicit TFormPrubeh(QWidget* parent = nullptr);
    ~TFormPrubeh() override;

    // Centred over the given window, then shown.
    void showOver(QWidget* window);
    // The gauge at percent (0 to 100).
    void setProgress(int percent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void FormCreate();

private:
    std::unique_ptr<Ui::TFormPrubeh> ui;
};

} // namespace detect
