/*
 * Tests how the main window enters add-owner mode: from the start window's button, from the
 * keyboard, twice in a row, or from the main window's own new-owner button. The fixture builds
 * both windows wired as the program wires them, with one stored owner and the clock fixed to 29
 * February 2024. openRichOwner fills every kind of control with leftovers, as an opened owner
 * would leave them, and expectAddMode checks that each control is back at its add-mode default.
 * Other tests follow the DHCP-driven address fields, the caption against the language in use, and
 * when a language change reaches the main window.
 */
#include "AppTest.h"
#include "support/Controls.h"

#include "app/GlyphButton.h"
#include "app/TFormStart.h"
#include "app/WindowWiring.h"
#include "common/Clock.h"
#include "core/record/ChoiceLists.h"
#include "core/record/ComponentSlot.h"
#include "record/TFormHlavni.h"
#include "record/WorkMode.h"
#include "widgets/KeyRepeatFilter.h"
#include "widgets/Memo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>
#include <memory>

namespace {

// Returns the text of a single-line or multi-line input, and an empty string for any other widget,
// so that expectAddMode can check every record input the same way.
QString textOf(QWidget* input) {
    if (auto* line = qobject_cast<QLineEdit*>(input))
        return line->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(input))
        return text->toPlainText();
    return QString();
}

class NewOwnerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        // The fixed date is a leap day, and expectAddMode expects the build date picker to show
        // it.
        Clock::setFixed(QDateTime(QDate(2024, 2, 29), QTime(10, 0)));
        // One stored owner: the main window's creation has nothing to say.
        writeFileBytes(TestEnv::documentsFolder() + QStringLiteral("Jan_Majitel.maj"), "Jan");
        // The windows are built after the owner file is written, so creation already sees a stored
        // owner and shows no message.
        m_start = std::make_unique<TFormStart>();
        m_main = std::make_unique<TFormHlavni>();
        WindowWiring::connectStartAndMain(*m_start, *m_main);
        WindowWiring::connectMainWindow(*m_main, m_start.get());
    }
    void TearDown() override {
        // The main window goes first, the reverse of creation, since it was wired to the start
        // window through a raw pointer.
        m_main.reset();
        m_start.reset();
        Clock::setFixed(QDateTime());
        AppTest::TearDown();
    }
    TFormStart& start() { return *m_start; }
    TFormHlavni& main() { return *m_main; }

    // What an opened owner leaves behind in the main window.
    void openRichOwner() {
        TFormHlavni& w = main();
        w.show();
        // Every line and text input gets leftover text, including multi-line text, so that
        // expectAddMode proves each one is cleared.
        for (QWidget* input : w.recordInputs()) {
            if (auto* line = qobject_cast<QLineEdit*>(input))
                line->setText("left over");
            else if (auto* text = qobject_cast<QPlainTextEdit*>(input))
                text->setPlainText("left\nover");
        }
        for (const TFormHlavni::SoftwareRow& row : w.softwareRows())
            row.box->setChecked(true);
        // An extra item in every combo box shows whether add mode rebuilds the items rather than
        // only choosing an index.
        for (QComboBox* combo : w.findChildren<QComboBox*>())
            combo->addItem("extra");
        control<QCheckBox>(w, "CBDHCP")->setChecked(false);
        control<MemoLine>(w, "MemoIPAdresa")->setText("10.0.0.2");
        control<QRadioButton>(w, "RBDomena")->setChecked(true);
        control<QCheckBox>(w, "CBDualCore")->setChecked(true);
        // One warranty image is shown for each slot; add mode must hide them all.
        for (const ComponentSlot& slot : componentSlots())
            w.warrantyImage(slot, WarrantyStatus::Valid)->show();
        for (QPushButton* button :
             {control<QPushButton>(w, "BtnPoznamky"), control<QPushButton>(w, "BtnUzivatelskeProfily"),
              control<QPushButton>(w, "BtnZakladniDeskaDetaily"),
              control<QPushButton>(w, "BtnSeriovaCisla")}) {
            QFont font = button->font();
            font.setBold(true);
            button->setFont(font);
        }
        control<QDateEdit>(w, "DatePickerSestaveno")->setDate(QDate(2001, 1, 1));
        w.enterWorkMode(WorkMode::SelectOwner);
        w.setWindowTitle("Otevřený majitel: Jan");
    }

    // Checks the whole add-mode state: both labels, the Add button shown and bold, the menu
    // actions, and empty inputs that are enabled except the three address fields, which a checked
    // DHCP box disables.
    void expectAddMode() {
        TFormHlavni& w = main();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(start().isHidden());
        EXPECT_FALSE(control<QLabel>(w, "Label30")->isHidden());
        EXPECT_TRUE(control<QLabel>(w, "Label31")->isHidden());
        EXPECT_TRUE(control<QLabel>(w, "Label32")->isHidden());
        EXPECT_FALSE(control<QPushButton>(w, "BtnPridat")->isHidden());
        EXPECT_TRUE(control<QPushButton>(w, "BtnPridat")->font().bold());
        EXPECT_TRUE(control<QPushButton>(w, "BtnNovyMajitel")->isHidden());
        EXPECT_FALSE(control<QAction>(w, "Zruka1")->isEnabled());
        EXPECT_TRUE(control<QAction>(w, "Importovatdetekovandata1")->isEnabled());
        const QList<QWidget*> disabled{control<MemoLine>(w, "MemoDomena"),
                                       control<MemoLine>(w, "MemoIPAdresa"),
                                       control<MemoLine>(w, "MemoMaska")};
        for (QWidget* input : w.recordInputs()) {
            SCOPED_TRACE(input->objectName().toStdString());
            EXPECT_EQ(input->isEnabled(), !disabled.contains(input));
            EXPECT_TRUE(textOf(input).isEmpty());
        }
        for (const TFormHlavni::SoftwareRow& row : w.softwareRows()) {
            EXPECT_FALSE(row.box->isChecked());
            EXPECT_TRUE(row.memo->isHidden());
        }
        EXPECT_TRUE(control<QCheckBox>(w, "CBDHCP")->isChecked());
        EXPECT_TRUE(control<QRadioButton>(w, "RBSkupina")->isChecked());
        EXPECT_FALSE(control<QRadioButton>(w, "RBDomena")->isChecked());
        EXPECT_FALSE(control<QCheckBox>(w, "CBDualCore")->isChecked());
        // Each choice list's combo must hold exactly the list's items, with a placeholder when the
        // list asks for one, so no "extra" item survives.
        for (const ChoiceControl& choice : ChoiceLists::controls()) {
            SCOPED_TRACE(choice.control);
            auto* combo = w.findChild<QComboBox*>(QLatin1String(choice.control));
            ASSERT_NE(combo, nullptr);
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            EXPECT_EQ(items, choice.list->itemTexts(choice.list->addModePlaceholder));
            // With a placeholder the selection is at index count(), one past the list's own items,
            // for example 3 for a three-item list; without one it is at the list's addModeIndex.
            EXPECT_EQ(combo->currentIndex(),
                      choice.list->addModePlaceholder ? choice.list->count() : choice.list->addModeIndex);
        }
        for (const ComponentSlot& slot : componentSlots()) {
            for (WarrantyStatus status :
                 {WarrantyStatus::Valid, WarrantyStatus::Expired, WarrantyStatus::LastDay})
                EXPECT_TRUE(w.warrantyImage(slot, status)->isHidden()) << slot.key;
        }
        for (QPushButton* button :
             {control<QPushButton>(w, "BtnPoznamky"), control<QPushButton>(w, "BtnUzivatelskeProfily"),
              control<QPushButton>(w, "BtnZakladniDeskaDetaily"), control<QPushButton>(w, "BtnSeriovaCisla")})
            EXPECT_FALSE(button->font().bold()) << button->objectName();
        // The build date resets to today's fixed date, not the 2001 date left behind.
        EXPECT_EQ(control<QDateEdit>(w, "DatePickerSestaveno")->date(), QDate(2024, 2, 29));
        EXPECT_FALSE(control<QPushButton>(w, "BtnNastaveniSestaveni")->isHidden());
    }

    std::unique_ptr<TFormStart> m_start;
    std::unique_ptr<TFormHlavni> m_main;
};

TEST_F(NewOwnerTest, FromTheStartWindow) {
    start().show();
    control<GlyphButton>(start(), "BtnPridatNovehoMajitele")->click();
    expectAddMode();
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Nyní přidáváte majitele"));
}

// The start window's add button pressed from the keyboard lands where a
// click does: the cursor in the owner's name, where the work starts. A key
// held down repeats into the main window once it has the focus; those
// repeats do not move the cursor on, while Enter pressed there afresh does,
// and its own repeats too.
TEST_F(NewOwnerTest, TheKeyboardLandsInTheOwnersNameAsTheMouseDoes) {
    // Installing the filter here mirrors what window creation does in the program, and the repeat
    // handling below depends on it.
    KeyRepeatFilter::install(); // as the program's windows are created
    struct Way {
        const char* name;
        std::function<void(QPushButton*)> press;
        Qt::Key held; // repeats of it after the press
    };
    const Way ways[] = {
        {"click", [](QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }, Qt::Key_unknown},
        {"Return", [](QPushButton* b) { QTest::keyPress(b, Qt::Key_Return); }, Qt::Key_Return},
        {"keypad Enter", [](QPushButton* b) { QTest::keyPress(b, Qt::Key_Enter, Qt::KeypadModifier); },
         Qt::Key_Enter},
        {"Space", [](QPushButton* b) { QTest::keyClick(b, Qt::Key_Space); }, Qt::Key_unknown},
    };
    // As the X server sends them: a repeat is a release and a press of one
    // time stamp, flagged as such only when Qt sees both at once.
    quint64 time = 1000;
    // Sends each event straight to whichever widget has focus at that moment, so the checks follow
    // the focus as it moves.
    const auto send = [](QEvent::Type type, Qt::Key key, bool flagged, quint64 stamp) {
        QKeyEvent event(type, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier, QString(),
                        flagged);
        event.setTimestamp(stamp);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    // A repeat is a release and a press with the same time stamp, 40 ms after the previous event.
    const auto repeat = [&](Qt::Key key, bool flagged) {
        time += 40;
        send(QEvent::KeyRelease, key, flagged, time);
        send(QEvent::KeyPress, key, flagged, time);
    };
    auto* name = control<MemoLine>(main(), "MemoMajitel");
    auto* phone = control<MemoLine>(main(), "MemoTelefon");
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        main().hide();
        start().show();
        // Making the window active is needed before focusWidget reports the button inside it.
        QApplication::setActiveWindow(&start());
        auto* button = control<GlyphButton>(start(), "BtnPridatNovehoMajitele");
        button->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), button);
        way.press(button);
        EXPECT_TRUE(start().isHidden());
        // The main window is made active so that focusWidget reports its focused input, which must
        // be the owner's name whatever the way of pressing.
        QApplication::setActiveWindow(&main());
        ASSERT_EQ(QApplication::focusWidget(), name);
        // A click and Space leave no key held down, so there are no repeats to test.
        if (way.held == Qt::Key_unknown)
            continue;
        // Repeats with and without Qt's autorepeat flag must both be ignored while the name field
        // has just received focus.
        for (const bool flagged : {false, true, false})
            repeat(way.held, flagged);
        EXPECT_EQ(QApplication::focusWidget(), name);
        // Releasing the held key does not move the cursor either.
        send(QEvent::KeyRelease, way.held, false, time += 40);
        EXPECT_EQ(QApplication::focusWidget(), name);
        // A press 500 ms later is a fresh press, which moves the cursor from the name to the phone
        // field.
        send(QEvent::KeyPress, way.held, false, time += 500);
        EXPECT_EQ(QApplication::focusWidget(), phone);
        // Repeats of that fresh press do move the cursor on, past the phone field.
        repeat(way.held, false);
        EXPECT_NE(QApplication::focusWidget(), phone);
        send(QEvent::KeyRelease, way.held, false, time += 40);
    }
}

// Starting from a window full of leftovers proves that add mode resets state rather than relying
// on a fresh window.
TEST_F(NewOwnerTest, AfterARichOwnerNothingRemains) {
    openRichOwner();
    control<GlyphButton>(start(), "BtnPridatNovehoMajitele")->click();
    expectAddMode();
}

TEST_F(NewOwnerTest, TwiceInARowAndFromTheMainWindow) {
    start().show();
    control<GlyphButton>(start(), "BtnPridatNovehoMajitele")->click();
    // Text typed in the first add must not survive the second.
    control<MemoLine>(main(), "MemoMajitel")->setText("Petr");
    // The main window's own new-owner button asks for the start window's adding.
    control<QPushButton>(main(), "BtnNovyMajitel")->click();
    expectAddMode();
}

TEST_F(NewOwnerTest, AddressFieldsFollowACheckedDhcpBox) {
    control<GlyphButton>(start(), "BtnPridatNovehoMajitele")->click();
    // Left enabled by hand with the box still checked.
    control<MemoLine>(main(), "MemoIPAdresa")->setEnabled(true);
    control<MemoLine>(main(), "MemoMaska")->setEnabled(true);
    control<MemoLine>(main(), "MemoIPAdresa")->setText("10.0.0.2");
    ASSERT_TRUE(control<QCheckBox>(main(), "CBDHCP")->isChecked());
    // Entering add mode again with the box checked disables both address fields and clears the IP
    // address typed by hand.
    control<GlyphButton>(start(), "BtnPridatNovehoMajitele")->click();
    EXPECT_FALSE(control<MemoLine>(main(), "MemoIPAdresa")->isEnabled());
    EXPECT_FALSE(control<MemoLine>(main(), "MemoMaska")->isEnabled());
    EXPECT_TRUE(control<MemoLine>(main(), "MemoIPAdresa")->text().isEmpty());
}

TEST_F(NewOwnerTest, CaptionIsTheTextLoadedWhenTheModeWasEntered) {
    // Switching the start window to English also sets the text that the next add mode takes its
    // caption from.
    start().languageItem(Language::English)->trigger();
    control<GlyphButton>(start(), "BtnPridatNovehoMajitele")->click();
    EXPECT_EQ(main().windowTitle(), "You are now adding an owner");
    // A later language change leaves the caption until the mode is entered again.
    start().languageItem(Language::Czech)->trigger();
    // The caption was set as plain text when the mode was entered, so it stays in English.
    EXPECT_EQ(main().windowTitle(), "You are now adding an owner");
    control<GlyphButton>(start(), "BtnPridatNovehoMajitele")->click();
    EXPECT_EQ(main().windowTitle(), QStringLiteral("Nyní přidáváte majitele"));
}

TEST_F(NewOwnerTest, CaptionIsEmptyWhenNoLanguageFileWasRead) {
    // The windows are destroyed and rebuilt so that the new ones read the settings written below
    // at construction.
    m_main.reset();
    m_start.reset();
    // Every language is marked unchecked, so no language file is read.
    writeFileBytes(settingsPath(), "[Czech]\r\nChecked=0\r\n[Dutch]\r\nChecked=0\r\n[English]\r\nChecked="
                                   "0\r\n[French]\r\nChecked=0\r\n");
    m_start = std::make_unique<TFormStart>();
    m_main = std::make_unique<TFormHlavni>();
    WindowWiring::connectStartAndMain(*m_start, *m_main);
    WindowWiring::connectMainWindow(*m_main, m_start.get());
    control<GlyphButton>(start(), "BtnPridatNovehoMajitele")->click();
    EXPECT_TRUE(main().windowTitle().isEmpty());
    // Add mode still applies without any captions; only the title is empty.
    EXPECT_FALSE(control<QLabel>(main(), "Label30")->isHidden());
}

TEST_F(NewOwnerTest, LanguageChoiceReachesTheMainWindowAtItsNextShow) {
    start().show();
    control<GlyphButton>(start(), "BtnPridatNovehoMajitele")->click();
    EXPECT_EQ(control<QPushButton>(main(), "BtnPridat")->text(), QStringLiteral("Přidat"));
    // Back on the start window the user switches to English.
    control<QPushButton>(main(), "BtnUvodniPanel")->click();
    ASSERT_TRUE(main().isHidden());
    start().languageItem(Language::English)->trigger();
    // The hidden main window keeps its Czech texts until it is shown again.
    EXPECT_EQ(control<QPushButton>(main(), "BtnPridat")->text(), QStringLiteral("Přidat"));
    control<GlyphButton>(start(), "BtnPridatNovehoMajitele")->click();
    EXPECT_EQ(control<QPushButton>(main(), "BtnPridat")->text(), "Add");
    // The choice is stored with only English checked, in CRLF lines.
    EXPECT_EQ(readFileBytes(settingsPath()), "[Czech]\r\nChecked=0\r\n[Dutch]\r\nChecked=0\r\n[English]"
                                             "\r\nChecked=1\r\n[French]\r\nChecked=0\r\n");
}

} // namespace
