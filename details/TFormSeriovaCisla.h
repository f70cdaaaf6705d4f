#pragma once

#include "common/TextTable.h"
#include "widgets/OverStartWindow.h"
#include "widgets/WriteOverCheck.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TFormSeriovaCisla;
}

// The serial-number list _SeriovaCisla.ext: free text whose entries the
// user separates with INS. It edits when opened for an editable record and
// is otherwise a read-only viewer with only BtnZavrit. OK stores the text,
// or removes the file when the memo is empty, and tells that the file
// changed (the main window's BtnSeriovaCisla is bold while it exists). Esc
// does nothing: neither button is the cancel button.
class TFormSeriovaCisla : public QDialog, public OverStartWindow {
    Q_OBJECT
public:
    // owner: the owner whose files the window works on, as the opener read
    // it from the main window.
    // editable: whether the owner's record is open for changes, as the
    // opener read it (the window then opens for editing).
    TFormSeriovaCisla(QWidget* parent, const QString& owner, bool editable);
    ~TFormSeriovaCisla() override;

    static TextTable texts();
    // The separator line INS appends: 151 hyphen-minus characters.
    static QString separator();

signals:
    // OK wrote or removed the owner's detail file with this suffix.
    void detailFileChanged(const QString& suffix);
    // The window hands the owner's record back to the main window (OK that
    // stored, or the cancel button where it has one).
    void returningToRecord();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Every key pressed in a control reaches FormKeyDown first.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window manager's close acts as "Zavřít".
    void reject() override;

private slots:
    void FormShow();
    void FormKeyDown(int key);
    void BtnOKClick();
    void BtnZavritClick();

private:
    QString m_owner;
    bool m_ownerEditable = false;
    void FormCreate();

    bool m_editing = false;
    // A stored list that could not be read is never replaced or deleted
    // from this opening: OK stays disabled.
    bool m_loadFailed = false;
    // The list file as this opening read it.
    WriteOverCheck m_written;
    std::unique_ptr<Ui::TFormSeriovaCisla> ui;
};
