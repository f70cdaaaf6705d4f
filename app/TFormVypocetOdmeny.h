#pragma once

#include "app/ToolWindow.h"
#include "common/TextTable.h"

#include <memory>

namespace Ui {
class TFormVypocetOdmeny;
}

// The fee calculator: a percentage of an amount plus up to three fixed
// items, each switched on by its check box; the total of the items that
// are on is shown. Nothing is stored.
class TFormVypocetOdmeny : public ToolWindow {
    Q_OBJECT
public:
    explicit TFormVypocetOdmeny(QWidget* parent = nullptr);
    ~TFormVypocetOdmeny() override;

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
    std::unique_ptr<Ui::TFormVypocetOdmeny> ui;
};
