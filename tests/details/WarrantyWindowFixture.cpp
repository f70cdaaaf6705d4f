/*
 * Provides the shared fixture for the warranty window tests. SetUp builds a wired main window with
 * the owner Jan and a fixed clock. open() rebuilds the warranty window for that owner and runs its
 * show handling. The store helpers write the owner's files under the data folder. Because the
 * window reads those files when it is created, tests call the store helpers first and open()
 * after.
 */
#include "WarrantyWindowFixture.h"
#include "support/Controls.h"
#include "support/Handlers.h"

#include "app/WindowWiring.h"
#include "common/Clock.h"
#include "common/Folders.h"
#include "core/record/ComponentSlot.h"
#include "details/TFormZaruka.h"
#include "record/TFormHlavni.h"
#include "widgets/Memo.h"

#include <QLabel>

void WarrantyWindowTest::SetUp() {
    TessaroTest::SetUp();
    // Fixing the clock makes each calendar that has no stored date select kToday in every test.
    Clock::setFixed(QDateTime(kToday, QTime(9, 30)));
    ASSERT_TRUE(Folders::ensureFolder(Folders::dataFolder()));
    // An owner in the list: the main window's creation then tells nothing.
    writeFileBytes(TestEnv::documentsFolder() + "Jan_Majitel.maj", "Jan");
    m_main = std::make_unique<TFormHlavni>();
    WindowWiring::connectMainWindow(*m_main, nullptr);
    control<MemoLine>(*m_main, "MemoMajitel")->setText(QStringLiteral("Jan"));
}

void WarrantyWindowTest::TearDown() {
    // The warranty window is destroyed first, before the main window that was passed to its
    // constructor. The clock is unfixed only after both are gone.
    m_window.reset();
    m_main.reset();
    Clock::setFixed(QDateTime());
    TessaroTest::TearDown();
}

TFormZaruka& WarrantyWindowTest::open() {
    // The old window is destroyed before the new one is built, and currentOwner() is read anew
    // each time, so a changed MemoMajitel takes effect on the next open.
    m_window.reset();
    m_window = std::make_unique<TFormZaruka>(m_main.get(), m_main->currentOwner());
    WindowWiring::connectOwnerWindow(*m_main, *m_window);
    runHandler(*m_window, "FormShow");
    return *m_window;
}

void WarrantyWindowTest::close() {
    m_window.reset();
}

QString WarrantyWindowTest::path(const QString& suffix, const QString& owner) {
    return TestEnv::dataFolder() + owner + suffix;
}

void WarrantyWindowTest::store(const QString& suffix, const QByteArray& bytes, const QString& owner) {
    writeFileBytes(path(suffix, owner), bytes);
}

void WarrantyWindowTest::storeComponent(const char* key) {
    store(QLatin1String(slot(key).presenceFile), "x");
}

void WarrantyWindowTest::storeDates(const char* key, const QByteArray& from, const QByteArray& to) {
    const ComponentSlot& s = slot(key);
    store(s.warrantyFile(), "[Warranty]\r\n" + QByteArray(s.english) + "From=" + from + "\r\n" +
                                QByteArray(s.english) + "To=" + to + "\r\n");
}

void WarrantyWindowTest::storeSettings(const char* key, int value, bool noWarranty, bool remember) {
    const QByteArray k(key);
    store(slot(key).settingsFile(), "[Warranty" + k + "]\r\nValue=" + QByteArray::number(value) +
                                        "\r\n[NoWarranty" + k + "]\r\nChecked=" + (noWarranty ? "1" : "0") +
                                        "\r\n[RememberWarranty" + k +
                                        "]\r\nChecked=" + (remember ? "1" : "0") + "\r\n");
}

int WarrantyWindowTest::index(const char* key) {
    // The slot's position is its distance from the start of the table. An unknown key throws in
    // slot() before any subtraction happens.
    return int(&slot(key) - componentSlots().data());
}

const ComponentSlot& WarrantyWindowTest::slot(const char* key) {
    const ComponentSlot* s = findComponentSlot(QLatin1String(key));
    if (!s)
        throw std::invalid_argument(key);
    return *s;
}

QString WarrantyWindowTest::shownImage(const char* key) const {
    QStringList shown;
    const QList<QPair<WarrantyStatus, QString>> images{
        {WarrantyStatus::Valid, "Ano"}, {WarrantyStatus::Expired, "Ne"}, {WarrantyStatus::LastDay, "Pozor"}};
    // Names are collected in the fixed order Valid, Expired, LastDay. Two shown images therefore
    // give, for example, "Ano+Pozor" and never "Pozor+Ano".
    for (const auto& [status, name] : images)
        if (!m_main->warrantyImage(slot(key), status)->isHidden())
            shown << name;
    return shown.join(QLatin1Char('+'));
}
