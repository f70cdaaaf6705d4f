#pragma once

#include "common/TextTable.h"
#include "details/NoteWindow.h"
#include "widgets/OverStartWindow.h"
#include "widgets/WriteOverCheck.h"

#include <QHash>
#include <memory>

namespace Ui {
class TFormPoznamky;
}
class QRadioButton;

// The owner notes window: the note _Poznamky.ext and its alignment
// _Poznamky.ini. It edits when opened for an editable record and is
// otherwise a read-only viewer with one close button. OK stores both files,
// or removes both when the memo is empty, and tells that the note file
// changed (the main window's BtnPoznamky is bold while it exists). The
// print command creates it hidden only to read the stored note from
// MemoPoznamky: creation loads, writes nothing and keeps the Czech texts.
class TFormPoznamky : public NoteWindow, public OverStartWindow {
    Q_OBJECT
public:
    // owner: the owner whose files the window works on, as the opener read
    // it from the main window.
    // editable: whether the owner's record is open for changes, as the
    // opener read it (the window then opens for editing).
    TFormPoznamky(QWidget* parent, const QString& owner, bool editable);
    ~TFormPoznamky() override;

    // Every text the window reads (both modes' keys and the question).
    static TextTable texts();

signals:
    // OK wrote or removed the owner's detail file with this suffix.
    void detailFileChanged(const QString& suffix);
    // The window hands the owner's record back to the main window (OK that
    // stored, or the cancel button where it has one).
    void returningToRecord();

protected:
    // Esc: Storno is the cancel button.
    void reject() override;
    const QWidget* placedOver() const override;
    QWidget* firstControl() const override;

private slots:
    void FormShow() override;
    void RBDolevaClick();
    void RBDoprostredClick();
    void RBDopravaClick();
    void BtnSmazatVseClick();
    void BtnOKClick();
    void BtnStornoClick();

private:
    QString m_owner;
    bool m_ownerEditable = false;
    void FormCreate();
    Qt::Alignment alignmentOf(const QRadioButton* button) const;
    void alignMemo(Qt::Alignment alignment);
    // Fits the buttons to their captions in the current language.
    void placeButtons();
    QString heldText(const char* key) const;

    // The places the form gives the buttons, right to left, and the
    // alignment group; the captions may widen the buttons.
    QList<QPair<QPushButton*, QRect>> m_buttonPlaces;
    QRect m_groupPlace;
    bool m_editing = false;
    // A stored note that could not be read is never replaced or deleted
    // from this opening: OK and Smazat vše stay disabled.
    bool m_loadFailed = false;
    // The two files as this opening read them.
    WriteOverCheck m_written;
    QHash<QString, QString> m_texts;
    std::unique_ptr<Ui::TFormPoznamky> ui;
};
