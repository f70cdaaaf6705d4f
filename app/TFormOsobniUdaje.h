#pragma once

#include "common/TextTable.h"
#include "widgets/OverStartWindow.h"
#include "widgets/WriteOverCheck.h"

#include <QDialog>
#include <array>
#include <memory>

namespace Ui {
class TFormOsobniUdaje;
}
class MemoLine;

// The technician's contact data and the start password. One instance lives
// for the whole run; the main window shows it without making it modal and
// closing it only hides it.
class TFormOsobniUdaje : public QDialog, public OverStartWindow {
    Q_OBJECT
public:
    explicit TFormOsobniUdaje(QWidget* parent = nullptr);
    ~TFormOsobniUdaje() override;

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
    // The size the form gives; a longer translation may need more height.
    QSize m_formSize;
    std::unique_ptr<Ui::TFormOsobniUdaje> ui;
};
