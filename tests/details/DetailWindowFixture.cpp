/*
 * Implements the owner detail window fixture and its input helpers. SetUp stores an owner file in
 * the documents folder, builds the start widget and the main window, wires them together and puts
 * the editable owner "Jan" into MemoMajitel. TearDown frees the main window, then the start
 * widget, then the base environment. The owner file helpers build paths as dataFolder + owner +
 * suffix and place readable files, unreadable links or blocking folders there. The free helpers
 * read and set the bold state and send keys the way a user would.
 */
#include "DetailWindowFixture.h"
#include "support/Controls.h"
#include "widgets/Memo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

void DetailWindowTest::SetUp() {
    TessaroTest::SetUp();
    // An owner is stored, so the main window's creation shows no first-use notice.
    writeFileBytes(TestEnv::documentsFolder() + QStringLiteral("Stored_Majitel.maj"), "Stored");
    m_start = std::make_unique<QWidget>();
    m_start->setObjectName(QStringLiteral("FormStart"));
    m_main = std::make_unique<TFormHlavni>();
    // Wiring is given the start widget, so m_start must exist before this call and must outlive
    // m_main.
    WindowWiring::connectMainWindow(*m_main, m_start.get());
    setOwner(QStringLiteral("Jan"), true);
}

void DetailWindowTest::TearDown() {
    // Frees the main window before the start widget it was wired to, and both before the base
    // environment is torn down.
    m_main.reset();
    m_start.reset();
    TessaroTest::TearDown();
}

void DetailWindowTest::setOwner(const QString& owner, bool editable) {
    // Passing editable false disables the field, which puts detail windows opened afterwards into
    // viewing mode.
    control<MemoLine>(*m_main, "MemoMajitel")->setText(owner);
    control<MemoLine>(*m_main, "MemoMajitel")->setEnabled(editable);
}

QString DetailWindowTest::ownerFile(const QString& suffix, const QString& owner) {
    // No separator is added here, so the data folder path must already end with one. For example,
    // the suffix "_ZakladniDeskaDetaily.ini" gives dataFolder + "Jan_ZakladniDeskaDetaily.ini".
    return TestEnv::dataFolder() + owner + suffix;
}

void DetailWindowTest::store(const QString& suffix, const QByteArray& bytes) {
    writeFileBytes(ownerFile(suffix), bytes);
}

bool DetailWindowTest::exists(const QString& suffix) {
    return QFileInfo::exists(ownerFile(suffix));
}

void DetailWindowTest::storeUnreadable(const QString& suffix) {
    // The data folder is created first because QFile::link makes only the link and does not create
    // its parent folders.
    QDir().mkpath(TestEnv::dataFolder());
    // Reading it fails at once, even for root.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), ownerFile(suffix)));
}

void DetailWindowTest::blockWithFolder(const QString& suffix) {
    // Creates the whole path as a folder, so any later read or write of the file finds a folder
    // there instead.
    ASSERT_TRUE(QDir().mkpath(ownerFile(suffix)));
}

bool isBold(const QWidget* widget) {
    return widget->font().bold();
}

void setBoldState(QWidget* widget, bool bold) {
    QFont font = widget->font();
    font.setBold(bold);
    widget->setFont(font);
}

void pressKeyInWindow(QWidget* window, int key) {
    // Falls back to the window itself when none of its widgets has focus.
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key(key));
}

void typeInto(QWidget* widget, const QString& text) {
    // Sends one character at a time so that a newline can become a Return key press. Every other
    // character goes through keyClicks as typed text.
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::keyClicks(widget, QString(c));
    }
}
