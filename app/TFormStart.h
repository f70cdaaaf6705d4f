#pragma once

#include "common/Language.h"
#include "common/Result.h"
#include "common/TextTable.h"

#include <QMainWindow>
#include <memory>
#include <optional>

namespace Ui {
class TFormStart;
}

class QAction;
class QActionGroup;

// The start window, the application's main form: four buttons under the
// question what the user wants to do, and the language menu whose checked
// item is the current language. Closing it ends the program. Its buttons
// ask for what other windows do through its signals, which the
// application's wiring (app/WindowWiring) connects.
class TFormStart : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormStart(QWidget* parent = nullptr);
    ~TFormStart() override;

    // Every text the window reads from the language file.
    static TextTable texts();

    // The language menu's item of a language ("Czech1" ...: the language's
    // name and 1), one per language the program has.
    QAction* languageItem(Language language) const;

    // Texts loaded for other windows when a language file is read; empty
    // until then.
    const QString& openedOwnerCaption() const { return m_openedOwner; }
    const QString& addingOwnerCaption() const { return m_addingOwner; }
    const QString& selectOwnerTitle() const { return m_selectOwner; }
    const QString& ownerFileMask() const { return m_mask; }

    // Whether selecting a stored owner is offered (BtnVybratMajitele enabled).
    void offerOwnerSelection(bool offered);
    // Shown and raised again on a return from the main window: the start's
    // password question and update check are not run again, only the hint
    // setting is applied. A plain show() is the program's start.
    void showOnReturn();

signals:
    // BtnVybratMajitele: open a stored owner.
    void ownerSelectionRequested();
    // BtnPridatNovehoMajitele: add a new owner.
    void newOwnerRequested();
    // BtnImport: restore a backup.
    void backupImportRequested();
    // Shown at the program's start with the update check switched on: check
    // for a newer version.
    void updateCheckRequested();
    // BtnKonec, just before the program ends: the main window is to go
    // without its close questions.
    void programEnding();

private slots:
    void FormShow();
    void BtnVybratMajiteleClick();
    void BtnPridatNovehoMajiteleClick();
    void BtnImportClick();
    void BtnKonecClick();
    void Jazyk1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Status FormCreate();
    Status setUpLanguage();
    // Checks the item, stores the choice and, when its file exists, reads
    // this window's texts and the shared texts from it. Fails when
    // Settings.ini cannot be written.
    Status chooseLanguage(Language language);
    // A language item chosen by the user.
    void languageClick(Language language);
    void fitHeading();
    // Keeps the current language and Qt's own texts in step with the items.
    void followLanguageItems();

    QActionGroup* m_languages = nullptr;
    std::optional<Language> m_followed;
    bool m_placed = false;
    // Set while showOnReturn() shows the window.
    bool m_returning = false;
    QString m_openedOwner;
    QString m_addingOwner;
    QString m_selectOwner;
    QString m_mask;
    // The heading's size in the form; a long translation makes it smaller.
    int m_headingPointSize = 0;
    std::unique_ptr<Ui::TFormStart> ui;
};
