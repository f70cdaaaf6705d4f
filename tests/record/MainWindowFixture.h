#pragma once

#include "QtPrinting.h"
#include "StartStandIn.h"
#include "record/TFormHlavni.h"
#include "support/TestEnvironment.h"

#include <memory>

// A main window with a stand-in start window, both registered and wired
// as the program wires them. By default
// DocumentsFolder holds one owner, so the window's creation shows no
// first-use notice.
class MainWindowTest : public TessaroTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Creates the window (runs its creation); call again to recreate.
    TFormHlavni& createWindow();
    // The new-owner command of the start window: the window in add mode.
    TFormHlavni& newOwner();

    TFormHlavni& w() { return *m_window; }
    StartStandIn& start() { return *m_start; }

    template <typename T> T* find(const char* name) { return m_window->findChild<T*>(QLatin1String(name)); }
    // The text a record control of the window shows: memo, choice list.
    QString shown(const QString& name);

    std::unique_ptr<StartStandIn> m_start;
    std::unique_ptr<TFormHlavni> m_window;
};

// A stored owner-list file, so the folder exists.
void storeOwnerListFile(const QString& owner);
