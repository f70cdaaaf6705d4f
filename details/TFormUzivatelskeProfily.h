#pragma once

#include "common/Result.h"
#include "common/TextTable.h"
#include "widgets/OverStartWindow.h"
#include "widgets/WriteOverCheck.h"

#include <QDialog>
#include <QHash>
#include <memory>
#include <optional>

namespace Ui {
class TFormUzivatelskeProfily;
}

// The recorded PC's user accounts and main administrator password of the
// owner it is opened for. Every change is stored at once; OK only tells
// that the list file may have changed. Opens as a read-only list for a
// record that is not editable. Creating it without showing it only loads
// the files.
class TFormUzivatelskeProfily : public QDialog, public OverStartWindow {
    Q_OBJECT
public:
    // owner: the owner whose files the window works on, as the opener read
    // it from the main window.
    // editable: whether the owner's record is open for changes, as the
    // opener read it (the window then opens for editing).
    TFormUzivatelskeProfily(QWidget* parent, const QString& owner, bool editable);
    ~TFormUzivatelskeProfily() override;

    // Every text the window reads from the language file.
    static TextTable texts();

signals:
    // OK wrote or removed the owner's detail file with this suffix.
    void detailFileChanged(const QString& suffix);
    // The window hands the owner's record back to the main window (OK that
    // stored, or the cancel button where it has one).
    void returningToRecord();

public slots:
    // Esc acts as Storno.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void FormShow();
    void BtnPridatClick();
    void BtnOdebratClick();
    void MemoHlavniAdministratorChange();
    void BtnPridatHesloClick();
    void BtnSmazatClick();
    void BtnOKClick();
    void BtnStornoClick();

private:
    // The owner's admin password file; an unusable owner name is refused.
    Result<QString> adminFile() const;
    QString m_owner;
    bool m_ownerEditable = false;
    void FormCreate();
    Status loadFiles();
    void setEditingMode();
    void setReadOnlyMode();
    void showStoredPassword(const QString& password, int width);
    // The red password line's width: clear of Smazat while editing, to the
    // buttons' right edge in the read-only list.
    int passwordLineWidth(bool editing) const;
    void placeList();
    QStringList listLines() const;
    QString held(const char* key) const;

    // Places the form gives: the red password line, and the bottom of the
    // account list, which it keeps while the lines above it grow.
    QRect m_passwordLinePlace;
    int m_listBottom = 0;
    // Texts read at the last show; the Czech defaults before that.
    QHash<QString, QString> m_texts;
    // Changes are stored only while editing and both files could be read.
    bool m_editing = false;
    bool m_loadFailed = false;
    std::optional<QString> m_storedPassword; // the password file's text, when read
    bool m_passwordUnreadable = false;
    // Both files as this opening read them or last wrote them.
    WriteOverCheck m_written;
    std::unique_ptr<Ui::TFormUzivatelskeProfily> ui;
};
