/*
 * Checks how the warranty window takes its texts from the current language file. Keys missing from
 * the file leave the design texts, each key that is present reaches the controls it names, texts
 * are read again on every show, and hidden tabs get their texts too. Each test writes a language
 * file into the program folder, selects the language and opens the window. caption() and hint()
 * then read the text or tooltip of a control by its object name. One test counts the text table,
 * and one checks the calendars' highlighted day after the language changes the first weekday.
 */
#include "WarrantyTabControls.h"
#include "WarrantyWindowFixture.h"

#include "common/IniFile.h"
#include "common/Language.h"
#include "core/record/ComponentSlot.h"
#include "details/TFormZaruka.h"
#include "details/WarrantyCalendar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>

namespace {

class WarrantyTextsTest : public WarrantyWindowTest {
protected:
    static void writeLanguage(Language language, const QByteArray& bytes) {
        writeFileBytes(TestEnv::programFolder() + "/" + languageFileName(language), bytes);
    }
    // Labels, buttons and group boxes keep their text in different properties. Any other widget,
    // or no widget at all, gives a "<no name>" string, so the comparison fails and shows which
    // name was asked for.
    QString caption(const char* name) {
        QWidget* w = window().findChild<QWidget*>(QLatin1String(name));
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            return g->title();
        return QStringLiteral("<no %1>").arg(QLatin1String(name));
    }
    QString hint(const char* name) { return window().findChild<QWidget*>(QLatin1String(name))->toolTip(); }
};

TEST_F(WarrantyTextsTest, MissingKeysKeepTheCzechTexts) {
    // Only the caption key is present, so every other text must stay the one the design gave.
    writeLanguage(Language::English, "[FormZaruka]\r\nFormCaption=Warranty\r\n");
    setCurrentLanguage(Language::English);
    open();
    EXPECT_EQ(window().windowTitle(), "Warranty");
    EXPECT_EQ(control<QTabWidget>(window(), "PageControl1")->tabText(index("CPU")), "CPU");
    EXPECT_EQ(control<QTabWidget>(window(), "PageControl1")->tabText(index("1Pamet")), "1. paměť");
    EXPECT_EQ(caption("Label10"), "Záruka začíná:");
    EXPECT_EQ(caption("CBNeniZarukaMonitor"), "Není záruka");
    EXPECT_EQ(hint("SpinEdit2AVkarta"), "Délka záruky");
    EXPECT_EQ(caption("BtnZavrit"), "Zavřít");
    EXPECT_EQ(TFormZaruka::messageText("WarrantySaved"), "Záruční doba byla úspěšně nastavena a uložena.");
}

TEST_F(WarrantyTextsTest, EachKeyGoesToItsControl) {
    QByteArray file = "[FormZaruka]\r\n";
    // Some keys reach several controls. ButtonOK1AVCardHint must reach both BtnOK1AVKarta and
    // BtnOK2AVKarta. ButtonOKMotherboardHint must reach no control, while ButtonOKMainboardHint
    // sets BtnOKZakladniDeska.
    for (const char* key :
         {"TabPlayDevice=Joystick", "1MemoryFrom=Start:", "1MemoryWarrantyTitle1=Explain",
          "1MemoryWarrantyRemember=Keep",
          "1MemoryFromTitle=From:", "1MemorySerialNumber=SN:", "1MemoryButtonNotes=Notes",
          "1MemorySerialNumberHint=Type it", "1MemoryButtonOKSNHint=Save it", "1MemoryToHint=Pick end",
          "1MemoryWarrantyHint=Years", "1MemoryWarranty=Period", "ButtonOK1AVCardHint=AV",
          "ButtonOKMotherboardHint=wrong", "ButtonOKMainboardHint=Board", "ButtonCloseHint=Close it"})
        file += QByteArray(key) + "\r\n";
    // WarrantyDisabled is given with an empty value and the message becomes empty, so an empty
    // value counts as present, not as missing.
    file += "[Dialogs]\r\nWarrantyNotSet=Not set\r\nWarrantyDisabled=\r\n";
    writeLanguage(Language::Dutch, file);
    setCurrentLanguage(Language::Dutch);
    open();
    EXPECT_EQ(control<QTabWidget>(window(), "PageControl1")->tabText(index("HerniZarizeni")), "Joystick");
    EXPECT_EQ(caption("Label91"), "Start:");
    EXPECT_EQ(caption("Label97"), "Explain");
    EXPECT_EQ(caption("CBZapamatovat1Pamet"), "Keep");
    EXPECT_EQ(caption("Label93"), "From:");
    EXPECT_EQ(caption("Label115"), "SN:");
    EXPECT_EQ(caption("BtnPoznamka1Pamet"), "Notes");
    EXPECT_EQ(caption("GroupBox22"), "Period");
    EXPECT_EQ(hint("MemoSN1Pamet"), "Type it");
    EXPECT_EQ(hint("BtnOKSN1Pamet"), "Save it");
    EXPECT_EQ(hint("MonthCalendarDo1Pamet"), "Pick end");
    EXPECT_EQ(hint("SpinEdit1Pamet"), "Years");
    EXPECT_EQ(hint("BtnOK1AVKarta"), "AV");
    EXPECT_EQ(hint("BtnOK2AVKarta"), "AV");
    EXPECT_EQ(hint("BtnOKZakladniDeska"), "Board");
    EXPECT_EQ(hint("BtnZavrit"), "Close it");
    // Other slots keep their own texts.
    EXPECT_EQ(caption("Label92"), "Záruka končí:");
    EXPECT_EQ(caption("Label10"), "Záruka začíná:");
    EXPECT_EQ(TFormZaruka::messageText("WarrantyNotSet"), "Not set");
    EXPECT_EQ(TFormZaruka::messageText("WarrantyDisabled"), "");
}

TEST_F(WarrantyTextsTest, MessagesAreInTheLanguageOfTheLastShow) {
    // The CPU tab must exist so that its OK button can be clicked after the second show.
    storeComponent("CPU");
    setCurrentLanguage(Language::French);
    open();
    EXPECT_EQ(window().windowTitle(), "Garantie");
    EXPECT_EQ(control<QTabWidget>(window(), "PageControl1")->tabText(index("CPU")), "Processeur");
    setCurrentLanguage(Language::English);
    open();
    EXPECT_EQ(window().windowTitle(), "Warranty");
    EXPECT_EQ(caption("Label56"), "Warranty ends:");
    // With the no-warranty box cleared and no period set, OK shows a message; its Ok answer is
    // queued beforehand. The text must come from the English file read on the second show, not
    // from the French one.
    warrantyTab(window(), index("CPU")).CBNeniZaruka->setChecked(false);
    messages().answer(QMessageBox::Ok);
    warrantyTab(window(), index("CPU")).BtnOK->click();
    EXPECT_EQ(messages().shown().at(0).text, "You have not set the warranty period!");
    // The footer of the start calendars reads its caption too.
    const auto* calendar = window().findChild<WarrantyCalendar*>("MonthCalendarOdCPU");
    EXPECT_TRUE(calendar->footer()->text().startsWith("Today: "));
}

// The window reads one text per key: 422 of the window, the 3 messages and
// the calendars' footer caption.
TEST_F(WarrantyTextsTest, TableHoldsEveryTextOnce) {
    // Keys are joined with their section, so the same key in two sections counts twice, while a
    // repeated entry collapses to one and lowers the count.
    QSet<QString> keys;
    for (const TextEntry& entry : TFormZaruka::texts())
        keys.insert(QLatin1String(entry.section) + "/" + entry.key);
    EXPECT_EQ(keys.size(), 426);
}

TEST_F(WarrantyTextsTest, HiddenTabsGetTheirTextsToo) {
    setCurrentLanguage(Language::English);
    open();
    // No presence file was stored, so every tab is hidden, yet the texts checked below must still
    // be set.
    for (int i = 0; i < ComponentSlotCount; ++i)
        EXPECT_FALSE(control<QTabWidget>(window(), "PageControl1")->isTabVisible(i));
    EXPECT_EQ(control<QTabWidget>(window(), "PageControl1")->tabText(index("SitovaKarta")), "Network card");
    EXPECT_EQ(caption("CBZapamatovatSitovaKarta"), "Remember warranty period");
}

} // namespace

// Czech weeks start on Monday, US English ones on Sunday: after the window
// takes its language the highlight still stands on the held date, in the
// calendars built before the language was known and after a change.
TEST_F(WarrantyTextsTest, HighlightStaysOnTheHeldDateInEveryLanguage) {
    // English comes first and last, so the check runs on a first show and again after switching
    // back from three other languages.
    for (Language language :
         {Language::English, Language::Czech, Language::Dutch, Language::French, Language::English}) {
        SCOPED_TRACE(languageName(language).toStdString());
        setCurrentLanguage(language);
        open();
        for (const char* name : {"MonthCalendarOdCPU", "MonthCalendarDoCPU"}) {
            const auto* calendar = window().findChild<WarrantyCalendar*>(QLatin1String(name));
            const auto* view = calendar->findChild<QTableView*>();
            // The calendar's grid is a table view whose selected cell holds the day number.
            // Exactly one cell may be selected, and its day must match selectedDate().
            const QModelIndexList highlighted = view->selectionModel()->selectedIndexes();
            ASSERT_EQ(highlighted.size(), 1) << name;
            EXPECT_EQ(highlighted.front().data().toInt(), calendar->selectedDate().day()) << name;
        }
    }
}
