#pragma once

#include "common/TextTable.h"
#include "widgets/WrapLabel.h"
#include "widgets/WriteOverCheck.h"

#include <QDialog>
#include <QHash>
#include <optional>

class MemoLine;
class MemoText;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The recorded PC's user accounts and main administrator password of the
// owner in the main window's MemoMajitel. Every change is stored at once;
// OK only refreshes the main window's button. Opens as a read-only list
// while MemoMajitel is disabled. Creating it without showing it only loads
// the files.
class TFormUzivatelskeProfily : public QDialog {
    Q_OBJECT
public:
    // owner: the owner whose files the window works on, as the opener read
    // it from the main window.
    TFormUzivatelskeProfily(QWidget* parent, const QString& owner);

    // Every text the window reads from the language file.
    static TextTable texts();

    QLabel* Label1;
    QLabel* Label2;
    MemoLine* MemoUzivatelskeJmeno;
    QLabel* Label3;
    MemoLine* MemoHeslo;
    QLabel* Label4;
    QComboBox* CBAdministrator;
    QPushButton* BtnPridat;
    QPushButton* BtnOdebrat;
    QLabel* Label6;
    MemoLine* MemoHlavniAdministrator;
    WrapLabel* Label7;
    QPushButton* BtnPridatHeslo;
    QPushButton* BtnSmazat;
    QLabel* Label5;
    QListWidget* LBVysledek;
    QPushButton* BtnOK;
    QPushButton* BtnStorno;
    // Hidden; only the print command loads the two files into them.
    MemoText* Memo1;
    MemoText* Memo2;

public slots:
    void FormShow();
    void BtnPridatClick();
    void BtnOdebratClick();
    void MemoHlavniAdministratorChange();
    void BtnPridatHesloClick();
    void BtnSmazatClick();
    void BtnOKClick();
    void BtnStornoClick();
    // Esc acts as Storno.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString m_owner;
    void FormCreate();
    void loadFiles();
    void setEditingMode();
    void setReadOnlyMode();
    void showStoredPassword(const QString& password, int width);
    void placeList();
    QStringList listLines() const;
    QString held(const char* key) const;

    // Texts read at the last show; the Czech defaults before that.
    QHash<QString, QString> m_texts;
    // Changes are stored only while editing and both files could be read.
    bool m_editing = false;
    bool m_loadFailed = false;
    std::optional<QString> m_storedPassword; // the password file's text, when read
    bool m_passwordUnreadable = false;
    // Both files as this opening read them or last wrote them.
    WriteOverCheck m_written;
};
