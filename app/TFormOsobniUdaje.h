#pragma once

#include "common/TextTable.h"
#include "widgets/OverStartWindow.h"
#include "widgets/WriteOverCheck.h"

#include <QDialog>
#include <array>

class MemoLine;
class MemoText;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The technician's contact data and the start password. One instance lives
// for the whole run; the main window shows it without making it modal and
// closing it only hides it.
class TFormOsobniUdaje : public QDialog, public OverStartWindow {
    Q_OBJECT
public:
    explicit TFormOsobniUdaje(QWidget* parent = nullptr);

    // Every text the window reads from the language file.
    static TextTable texts();

    // Esc and closing the window act as the close button.
    void reject() override;

private slots:
    void FormShow();
    void BtnOKClick();
    void BtnZavritClick();
    void BtnUlozitClick();
    void MaskEdit1Change();
    void CBZobrazitHesloClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    // Loads the four fields; returns the files that are there but could
    // not be read.
    QStringList loadContacts();
    MemoLine* contactField(int field) const;

    // Each field's text and whether its file was there, as last read or
    // written: OK writes or deletes only what the user changed.
    std::array<QString, 4> m_loadedText;
    std::array<bool, 4> m_loadedPresent{};
    WriteOverCheck m_written;

    QLabel* Label1;
    QLabel* Label2;
    QGroupBox* GroupBox1;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    MemoLine* MemoOsobniJmeno;
    MemoLine* MemoOsobniTelefon;
    MemoLine* MemoOsobniEmail;
    MemoLine* MemoOsobniWeb;
    // Hidden and never filled: the printed list reads the contact files
    // itself.
    MemoText* Memo1;
    MemoText* Memo2;
    MemoText* Memo3;
    MemoText* Memo4;
    QLabel* Label8;
    QLabel* Label9;
    QGroupBox* GroupBox2;
    QLabel* Label7;
    QLineEdit* MaskEdit1;
    QLabel* HesloNe;
    QLabel* HesloAno;
    QCheckBox* CBZobrazitHeslo;
    QPushButton* BtnUlozit;
    QPushButton* BtnOK;
    QPushButton* BtnZavrit;
};
