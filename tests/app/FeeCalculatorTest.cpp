#include "AppTest.h"

#include "app/SpinEdit.h"
#include "app/TFormVypocetOdmeny.h"
#include "common/Language.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

namespace {

// The text field inside a spin field, as the user types into it.
QLineEdit* edit(SpinEdit* spin) {
    return spin->findChild<QLineEdit*>();
}

class FeeCalculatorTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        m_window.reset();
        QLocale::setDefault(QLocale::system());
        AppTest::TearDown();
    }
    TFormVypocetOdmeny& open() {
        m_window = std::make_unique<TFormVypocetOdmeny>();
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }
    QString compute() {
        m_window->BtnVypocitat->click();
        return m_window->Label7->text();
    }
    std::unique_ptr<TFormVypocetOdmeny> m_window;
};

TEST_F(FeeCalculatorTest, StartingState) {
    TFormVypocetOdmeny& w = open();
    EXPECT_EQ(w.windowTitle(), "Výpočet odměny");
    EXPECT_EQ(w.focusWidget(), w.SpinEdit4);
    const QList<QPair<SpinEdit*, QList<int>>> spins{{w.SpinEdit4, {1, 999999, 10000}},
                                                    {w.SpinEdit1, {1, 5000, 600}},
                                                    {w.SpinEdit2, {1, 5000, 400}},
                                                    {w.SpinEdit3, {1, 5000, 500}}};
    for (const auto& [spin, range] : spins) {
        EXPECT_EQ(spin->minimum(), range.at(0));
        EXPECT_EQ(spin->maximum(), range.at(1));
        EXPECT_EQ(spin->value(), range.at(2));
        EXPECT_EQ(spin->isEnabled(), spin == w.SpinEdit4) << spin->objectName().toStdString();
    }
    for (QRadioButton* button : {w.RB6, w.RB45, w.RB4, w.RB35, w.RB3, w.RB25})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(w.RB6->isChecked());
    EXPECT_EQ(w.RB45->text(), "4.5%");
    for (QCheckBox* box : {w.CBProcentaPovolit, w.CBInstalaceOSPovolit, w.CBInstalaceDalsichProgramuPovolit,
                           w.CBServisniPracePovolit})
        EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(w.Label7->text().isEmpty());
}

TEST_F(FeeCalculatorTest, CheckBoxesSwitchTheirItems) {
    TFormVypocetOdmeny& w = open();
    EXPECT_EQ(compute(), "0");
    w.CBProcentaPovolit->click();
    for (QRadioButton* button : {w.RB6, w.RB45, w.RB4, w.RB35, w.RB3, w.RB25})
        EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(compute(), "600");
    w.CBInstalaceOSPovolit->click();
    w.CBInstalaceDalsichProgramuPovolit->click();
    w.CBServisniPracePovolit->click();
    for (SpinEdit* spin : {w.SpinEdit1, w.SpinEdit2, w.SpinEdit3})
        EXPECT_TRUE(spin->isEnabled());
    EXPECT_EQ(compute(), "2100");
    // Unchecking disables the field and drops the item from the next
    // computation; the shown total stays until then.
    w.CBInstalaceDalsichProgramuPovolit->click();
    EXPECT_FALSE(w.SpinEdit2->isEnabled());
    EXPECT_EQ(w.Label7->text(), "2100");
    EXPECT_EQ(compute(), "1700");
    w.CBProcentaPovolit->click();
    EXPECT_FALSE(w.RB6->isEnabled());
    EXPECT_EQ(compute(), "1100");
}

TEST_F(FeeCalculatorTest, RateFromTheCheckedButton) {
    TFormVypocetOdmeny& w = open();
    w.CBProcentaPovolit->click();
    w.CBInstalaceOSPovolit->click();
    w.RB45->click();
    EXPECT_EQ(compute(), "1050");
    const QList<QPair<QRadioButton*, const char*>> rates{
        {w.RB6, "1200"}, {w.RB4, "1000"}, {w.RB35, "950"}, {w.RB3, "900"}, {w.RB25, "850"}};
    for (const auto& [button, total] : rates) {
        button->click();
        EXPECT_EQ(compute(), total) << button->objectName().toStdString();
    }
}

// The exact decimal total, with the separator of the program's language
// whatever the default locale: single precision showed 555,525024414063.
TEST_F(FeeCalculatorTest, ExactTotalInTheLanguagesSeparator) {
    struct Case {
        Language language;
        const char* fourAndAHalf;  // 4.5 % of 12345
        const char* sixAndService; // 6 % of 12345 and the service's 500
    };
    for (const Case& c :
         {Case{Language::Czech, "555,525", "1240,7"}, Case{Language::Dutch, "555,525", "1240,7"},
          Case{Language::English, "555.525", "1240.7"}, Case{Language::French, "555,525", "1240,7"}}) {
        SCOPED_TRACE(languageName(c.language).toStdString());
        setCurrentLanguage(c.language);
        TFormVypocetOdmeny& w = open();
        edit(w.SpinEdit4)->setText("12345");
        w.CBProcentaPovolit->click();
        w.RB45->click();
        EXPECT_EQ(compute(), c.fourAndAHalf);
        w.RB6->click();
        w.CBServisniPracePovolit->click();
        EXPECT_EQ(compute(), c.sixAndService);
    }
}

TEST_F(FeeCalculatorTest, TypedValuesAreBroughtIntoRange) {
    TFormVypocetOdmeny& w = open();
    w.CBProcentaPovolit->click();
    w.SpinEdit4->setFocus();
    edit(w.SpinEdit4)->selectAll();
    typeText(w.SpinEdit4, "1000000");
    EXPECT_EQ(edit(w.SpinEdit4)->text(), "1000000");
    // Leaving the field sets the nearer limit.
    w.BtnVypocitat->setFocus();
    EXPECT_EQ(edit(w.SpinEdit4)->text(), "999999");
    EXPECT_EQ(w.SpinEdit4->value(), 999999);
    EXPECT_EQ(compute(), "59999,94");
    // An empty text reads as the minimum.
    w.SpinEdit4->setFocus();
    edit(w.SpinEdit4)->clear();
    EXPECT_EQ(w.SpinEdit4->readValue(), 1);
    EXPECT_EQ(compute(), "0,06");
    w.BtnVypocitat->setFocus();
    EXPECT_EQ(edit(w.SpinEdit4)->text(), "1");
    // Letters cannot be typed.
    w.SpinEdit4->setFocus();
    typeText(w.SpinEdit4, "x");
    EXPECT_EQ(edit(w.SpinEdit4)->text(), "1");
}

TEST_F(FeeCalculatorTest, EnterMovesTheFocusAlongTheTabOrder) {
    TFormVypocetOdmeny& w = open();
    w.CBProcentaPovolit->setChecked(true);
    w.CBInstalaceOSPovolit->setChecked(true);
    w.RB35->setChecked(true);
    // Of the rates only the checked button is a tab stop.
    const QList<QWidget*> order{w.RB35,
                                w.CBProcentaPovolit,
                                w.SpinEdit1,
                                w.CBInstalaceOSPovolit,
                                w.CBInstalaceDalsichProgramuPovolit,
                                w.CBServisniPracePovolit,
                                w.BtnVypocitat,
                                w.BtnZavrit,
                                w.SpinEdit4};
    for (QWidget* next : order) {
        pressKey(w.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(w.focusWidget()->objectName(), next->objectName());
    }
    // Enter on a button moved on instead of pressing it.
    EXPECT_TRUE(w.Label7->text().isEmpty());
    EXPECT_FALSE(w.isHidden());
}

TEST_F(FeeCalculatorTest, EnglishTextsAndCloseButton) {
    setCurrentLanguage(Language::English);
    TFormVypocetOdmeny& w = open();
    EXPECT_EQ(w.windowTitle(), "Fee calculation");
    EXPECT_EQ(w.BtnVypocitat->text(), "Calculate");
    EXPECT_EQ(w.CBProcentaPovolit->text(), "Enable");
    pressKey(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isHidden());
}

} // namespace
