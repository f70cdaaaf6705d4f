#pragma once

#include "app/ToolWindow.h"
#include "common/TextTable.h"
#include "ui_TFormVypocetOdmeny.h"

// The fee calculator: a percentage of an amount plus up to three fixed
// items, each switched on by its check box; the total of the items that
// are on is shown. Nothing is stored.
class TFormVypocetOdmeny : public ToolWindow, private Ui::TFormVypocetOdmeny {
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
};
