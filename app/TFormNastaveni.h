#pragma once

#include "common/TextTable.h"
#include "widgets/OverStartWindow.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TFormNastaveni;
}

// The settings window: every option of Settings.ini but the language. It
// loads the options when it is created and writes them all on OK.
class TFormNastaveni : public QDialog, public OverStartWindow {
    Q_OBJECT
public:
    explicit TFormNastaveni(QWidget* parent = nullptr);
    ~TFormNastaveni() override;

    // Every text the window reads from the language file.
    static TextTable texts();

private slots:
    void FormShow();
    void CBDnesClick();
    void BtnOKClick();
    void BtnStornoClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    std::unique_ptr<Ui::TFormNastaveni> ui;
};
