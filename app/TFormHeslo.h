#pragma once

#include "common/TextTable.h"
#include "ui_TFormHeslo.h"

#include <QDialog>

// The start password prompt. Accepted only by OK with the matching password;
// its exit button, Esc and any other way of closing it refuse.
class TFormHeslo : public QDialog, private Ui::TFormHeslo {
    Q_OBJECT
public:
    explicit TFormHeslo(QWidget* parent = nullptr);

    // Every text the window reads from the language file.
    static TextTable texts();

    // Shows the prompt modally over the owner; true when it was accepted.
    static bool ask(QWidget* owner);

private slots:
    void FormShow();
    void BtnOKClick();
    void BtnKonecClick();
    void CBZobrazitHesloClick();

protected:
    void showEvent(QShowEvent* event) override;
};
