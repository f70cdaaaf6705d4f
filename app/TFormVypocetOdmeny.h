#pragma once

#include "app/ToolWindow.h"
#include "common/TextTable.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SpinEdit;

// The fee calculator: a percentage of an amount plus up to three fixed
// items, each switched on by its check box; the total of the items that
// are on is shown. Nothing is stored.
class TFormVypocetOdmeny : public ToolWindow {
    Q_OBJECT
public:
    explicit TFormVypocetOdmeny(QWidget* parent = nullptr);

    // Every text the window reads from the language file.
    static TextTable texts();

private slots:
    void FormShow() override;
    void CBProcentaPovolitClick();
    void CBInstalaceOSPovolitClick();
    void CBInstalaceDalsichProgramuPovolitClick();
    void CBServisniPracePovolitClick();
    void BtnVypocitatClick();

private:
    void FormCreate();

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
};
