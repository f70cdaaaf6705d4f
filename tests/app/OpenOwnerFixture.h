#pragma once

#include "AppTest.h"

#include "app/LastingWindows.h"

#include <QDate>
#include <QList>
#include <QPair>

class TFormHlavni;
class TFormStart;

// The lasting windows as the program creates them, with one owner
// "Stored" in the owner list (no first-use notice) and the clock fixed at
// kToday; the start window shown.
class OpenOwnerTest : public AppTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TFormStart& start();
    TFormHlavni& main();
    // Picks the owner-list file in the open dialog of the start window's
    // open button; "" cancels the dialog.
    void open(const QString& chosenPath);
    // Picks <owner>_Majitel.maj in DocumentsFolder.
    void openOwner(const QString& owner);

    LastingWindows m_windows;
};

inline const QDate kToday(2010, 12, 20);

// Field files of an owner in DataFolder, and its owner-list file.
using StoredFiles = QList<QPair<QString, QByteArray>>;
void storeOwner(const QString& owner, const StoredFiles& dataFiles);
void storeOwnerList(const QString& owner);
QString dataPath(const QString& owner, const QString& suffix);
