#include "OpenOwnerFixture.h"
#include "support/Controls.h"

#include "app/GlyphButton.h"
#include "app/TFormStart.h"
#include "common/Clock.h"
#include "common/WriterLock.h"
#include "record/TFormHlavni.h"

#include <QCoreApplication>

void OpenOwnerTest::SetUp() {
    AppTest::SetUp();
    Clock::setFixed(QDateTime(kToday, QTime(9, 30)));
    // An owner in the list: the main window's creation then tells nothing.
    storeOwnerList(QStringLiteral("Stored"));
    // The writer lock's file, beside the data folder, is there once any
    // writer ran: snapshots of "nothing written" compare the data alone.
    { const WriterLock lock; }
    m_windows = LastingWindows::create();
    start().show();
}

void OpenOwnerTest::TearDown() {
    m_windows.destroy();
    Clock::setFixed(QDateTime());
    AppTest::TearDown();
}

TFormStart& OpenOwnerTest::start() {
    return *m_windows.start;
}

TFormHlavni& OpenOwnerTest::main() {
    return *m_windows.main;
}

void OpenOwnerTest::open(const QString& chosenPath) {
    dialogs().answerFile(chosenPath);
    control<GlyphButton>(start(), "BtnVybratMajitele")->click();
    // What the event loop delivers after the command (the windows' shown
    // and hidden geometry from the platform) before the test goes on.
    QCoreApplication::processEvents();
}

void OpenOwnerTest::openOwner(const QString& owner) {
    open(TestEnv::documentsFolder() + owner + QStringLiteral("_Majitel.maj"));
}

QString dataPath(const QString& owner, const QString& suffix) {
    return TestEnv::dataFolder() + owner + suffix;
}

void storeOwnerList(const QString& owner) {
    writeFileBytes(TestEnv::documentsFolder() + owner + QStringLiteral("_Majitel.maj"), owner.toUtf8());
}

void storeOwner(const QString& owner, const StoredFiles& dataFiles) {
    storeOwnerList(owner);
    for (const auto& [suffix, bytes] : dataFiles)
        writeFileBytes(dataPath(owner, suffix), bytes);
}
