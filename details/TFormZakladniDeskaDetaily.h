#pragma once

#include "common/TextTable.h"
#include "core/details/BoardDetailsFile.h"
#include "widgets/WriteOverCheck.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TFormZakladniDeskaDetaily;
}

// The motherboard details of the owner it is opened for: graphics-card
// port, form factor, slot and port counts and features. OK writes every
// value into _ZakladniDeskaDetaily.ini; the window never deletes it. Every
// input is disabled when the record is not editable.
class TFormZakladniDeskaDetaily : public QDialog {
    Q_OBJECT
public:
    // owner: the owner whose files the window works on, as the opener read
    // it from the main window.
    // editable: whether the owner's record is open for changes, as the
    // opener read it (the window then opens for editing).
    TFormZakladniDeskaDetaily(QWidget* parent, const QString& owner, bool editable);
    ~TFormZakladniDeskaDetaily() override;

    // Every text the window reads from the language file. The heading's
    // key is Title1 in the Czech file and Title in the others.
    static TextTable texts();

signals:
    // OK wrote or removed the owner's detail file with this suffix.
    void detailFileChanged(const QString& suffix);
    // The window hands the owner's record back to the main window (OK that
    // stored, or the cancel button where it has one).
    void returningToRecord();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void FormShow();
    void RBAGPClick();
    void RBPCIClick();
    void RBINTClick();
    void BtnOKClick();
    void BtnZavritClick();

private:
    QString m_owner;
    bool m_ownerEditable = false;
    void FormCreate();
    void loadValues(const BoardDetailsFile::Values& values);
    void setFirstOpening();
    void setEditingMode();
    void setReadOnlyMode();
    void selectPortDefaults();
    void enableListsByPort();
    BoardDetailsFile::Values gatherValues() const;

    // The items of CBAGP and CBPCI, as the form gives them.
    QStringList m_agpItems;
    QStringList m_pciItems;
    bool m_closeHintOff = false;
    // The stored file could not be read: nothing may be written over it.
    bool m_loadFailed = false;
    // The details file as this opening read it.
    WriteOverCheck m_written;
    std::unique_ptr<Ui::TFormZakladniDeskaDetaily> ui;
};
