#pragma once

#include "common/TextTable.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class SpinEdit;

// The fee calculator: a percentage of an amount plus up to three fixed
// items, each switched on by its check box; the total of the items that
// are on is shown. Nothing is stored.
class TFormVypocetOdmeny : public QDialog {
    Q_OBJECT
public:
    explicit TFormVypocetOdmeny(QWidget* parent = nullptr);

    // Every text the window reads from the language file.
    static TextTable texts();

    QLabel* Label1;
    QLabel* Label5;
    SpinEdit* SpinEdit4;
    QGroupBox* GroupBox1;
    QRadioButton* RB6;
    QRadioButton* RB45;
    QRadioButton* RB4;
    QRadioButton* RB35;
    QRadioButton* RB3;
    QRadioButton* RB25;
    QCheckBox* CBProcentaPovolit;
    QGroupBox* GroupBox2;
    SpinEdit* SpinEdit1;
    QCheckBox* CBInstalaceOSPovolit;
    QGroupBox* GroupBox3;
    SpinEdit* SpinEdit2;
    QCheckBox* CBInstalaceDalsichProgramuPovolit;
    QGroupBox* GroupBox4;
    SpinEdit* SpinEdit3;
    QCheckBox* CBServisniPracePovolit;
    QPushButton* BtnVypocitat;
    QPushButton* BtnZavrit;
    QLabel* Label6;
    QLabel* Label7;

public slots:
    void FormShow();
    void CBProcentaPovolitClick();
    void CBInstalaceOSPovolitClick();
    void CBInstalaceDalsichProgramuPovolitClick();
    void CBServisniPracePovolitClick();
    void BtnVypocitatClick();
    void BtnZavritClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    // Enter anywhere moves the focus to the next control.
    bool FormKeyDown(QKeyEvent* event);
};
