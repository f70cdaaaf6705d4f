#pragma once

#include "common/TextTable.h"
#include "details/NoteWindow.h"
#include "widgets/WriteOverCheck.h"

#include <QHash>

class QGroupBox;
class QPushButton;
class QRadioButton;

// The owner notes window: the note _Poznamky.ext and its alignment
// _Poznamky.ini. It edits while the main window's MemoMajitel is enabled and
// is a read-only viewer with one close button while it is disabled. OK
// stores both files, or removes both when the memo is empty, and sets the
// main window's BtnPoznamky bold exactly while the note file exists. The
// print command creates it hidden only to read the stored note from
// MemoPoznamky: creation loads, writes nothing and keeps the Czech texts.
class TFormPoznamky : public NoteWindow {
    Q_OBJECT
public:
    // owner: the owner whose files the window works on, as the opener read
    // it from the main window.
    TFormPoznamky(QWidget* parent, const QString& owner);

    // Every text the window reads (both modes' keys and the question).
    static TextTable texts();

    QGroupBox* GroupBox1;
    QRadioButton* RBDoleva;
    QRadioButton* RBDoprostred;
    QRadioButton* RBDoprava;
    QPushButton* BtnSmazatVse;
    QPushButton* BtnOK;
    QPushButton* BtnStorno;

public slots:
    void FormShow() override;
    void RBDolevaClick();
    void RBDoprostredClick();
    void RBDopravaClick();
    void BtnSmazatVseClick();
    void BtnOKClick();
    void BtnStornoClick();

protected:
    // Esc: Storno is the cancel button.
    void reject() override;
    const QWidget* placedOver() const override;
    QWidget* firstControl() const override;

private:
    QString m_owner;
    void FormCreate();
    Qt::Alignment alignmentOf(const QRadioButton* button) const;
    void alignMemo(Qt::Alignment alignment);
    void placeButtons();
    QString heldText(const char* key) const;

    bool m_editing = false;
    // A stored note that could not be read is never replaced or deleted
    // from this opening: OK and Smazat vše stay disabled.
    bool m_loadFailed = false;
    // The two files as this opening read them.
    WriteOverCheck m_written;
    QHash<QString, QString> m_texts;
};
