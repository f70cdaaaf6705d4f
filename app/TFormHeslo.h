#pragma once

#include "common/TextTable.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TFormHeslo;
}

// The start password prompt. Accepted only by OK with the matching password;
// its exit button, Esc and any other way of closing it refuse.
class TFormHeslo : public QDialog {
    Q_OBJECT
public:
    explicit TFormHeslo(QWidget* parent = nullptr);
    ~TFormHeslo() override;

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

private:
    std::unique_ptr<Ui::TFormHeslo> ui;
};
