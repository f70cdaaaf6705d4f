#include "DetailWindowFixture.h"

#include "common/AppWindows.h"

#include <QApplication>
#include <QTest>

void DetailWindowTest::SetUp() {
    TessaroTest::SetUp();
    // An owner is stored, so the main window's creation shows no first-use notice.
    writeFileBytes(TestEnv::documentsFolder() + QStringLiteral("Stored_Majitel.maj"), "Stored");
    m_start = std::make_unique<QWidget>();
    m_start->setObjectName(QStringLiteral("FormStart"));
    AppWindows::setStart(m_start.get());
    m_main = std::make_unique<TFormHlavni>();
    AppWindows::setMain(m_main.get());
    setOwner(QStringLiteral("Jan"), true);
}

void DetailWindowTest::TearDown() {
    AppWindows::setMain(nullptr);
    AppWindows::setStart(nullptr);
    m_main.reset();
    m_start.reset();
    TessaroTest::TearDown();
}

void DetailWindowTest::setOwner(const QString& owner, bool editable) {
    m_main->MemoMajitel->setText(owner);
    m_main->MemoMajitel->setEnabled(editable);
}

QString DetailWindowTest::ownerFile(const QString& suffix) {
    return TestEnv::dataFolder() + QStringLiteral("Jan") + suffix;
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
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, Qt::Key(key));
}
