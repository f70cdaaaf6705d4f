/*
 * Sets up the MainWindowTest fixture: a start window and one stored owner file before each test,
 * and teardown in a fixed order after it. createWindow builds a fresh main window, wires it and
 * attaches it to the same start window each time. newOwner goes through the start window's
 * new-owner button, creating the window if there is none yet. shown reads what a named record
 * control currently displays.
 */
#include "MainWindowFixture.h"

#include "app/WindowWiring.h"
#include "common/TextFile.h"
#include "common/WriterLock.h"
#include "widgets/Memo.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

void MainWindowTest::SetUp() {
    TessaroTest::SetUp();
    m_start = std::make_unique<StartStandIn>();
    // The owner file Stored makes DocumentsFolder non-empty, so window creation shows no first-use
    // notice. Tests that use the name Stored rely on this file already existing.
    storeOwnerListFile(QStringLiteral("Stored"));
    // The writer lock's file, beside the data folder, is there once any
    // writer ran: snapshots of "nothing written" compare the data alone.
    const WriterLock lock;
}

void MainWindowTest::TearDown() {
    // The window is destroyed before the start window it was attached to.
    m_window.reset();
    m_start.reset();
    TessaroTest::TearDown();
}

TFormHlavni& MainWindowTest::createWindow() {
    // Resetting before make_unique destroys any earlier window before the new one is built, so two
    // main windows never exist at once.
    m_window.reset();
    m_window = std::make_unique<TFormHlavni>();
    WindowWiring::connectMainWindow(*m_window, m_start.get());
    // attach runs after the wiring, so the start window is attached to a window already connected.
    m_start->attach(*m_window);
    return *m_window;
}

TFormHlavni& MainWindowTest::newOwner() {
    // A test may call newOwner without createWindow; the window is then created here first.
    if (!m_window)
        createWindow();
    m_start->newOwner->click();
    return *m_window;
}

QString MainWindowTest::shown(const QString& name) {
    QWidget* control = m_window->control(name);
    if (auto* line = qobject_cast<MemoLine*>(control))
        return line->text();
    if (auto* memo = qobject_cast<MemoText*>(control))
        return memo->text();
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return combo->currentText();
    // An unknown name or another control kind returns a marker text that names the control, so a
    // failed comparison shows which name was asked for.
    return QStringLiteral("<no control %1>").arg(name);
}

void storeOwnerListFile(const QString& owner) {
    // Writes the owner's name as UTF-8 into <owner>_Majitel.maj in the documents folder. For
    // example, Stored gives Stored_Majitel.maj containing "Stored".
    writeFileBytes(TestEnv::documentsFolder() + owner + QStringLiteral("_Majitel.maj"), owner.toUtf8());
}
