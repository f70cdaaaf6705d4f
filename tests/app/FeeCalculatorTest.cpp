/*
 * Drives the fee calculator window through its named controls. The tests check the starting state,
 * which check boxes enable which fields, the total for each rate, the decimal separator per
 * language, clamping of typed values, Enter moving along the tab order, and the English texts.
 * `open()` builds a fresh window and replaces any earlier one, and it must come before the control
 * helpers, which dereference m_window. `compute()` clicks the calculate button and reads the total
 * label. The fixture fixes the default locale to US English for every test and restores the system
 * locale afterwards.
 */
#include "AppTest.h"
#include "support/Controls.h"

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
    // Takes the first QLineEdit child, which is where typed text goes before the spin field reads
    // its value.
    return spin->findChild<QLineEdit*>();
}

class FeeCalculatorTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override {
        // The window is destroyed before the locale is restored and before the base teardown runs.
        m_window.reset();
        QLocale::setDefault(QLocale::system());
        AppTest::TearDown();
    }
    TFormVypocetOdmeny& open() {
        m_window = std::make_unique<TFormVypocetOdmeny>();
        m_window->show();
        m_window->activateWindow();
        // Focus checks later need the window active; EXPECT lets the test go on and report those
        // checks too if activation fails.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }
    // The window's controls by their names.
    SpinEdit* spin(const char* name) const { return control<SpinEdit>(*m_window, name); }
    QCheckBox* box(const char* name) const { return control<QCheckBox>(*m_window, name); }
    QRadioButton* rate(const char* name) const { return control<QRadioButton>(*m_window, name); }
    QPushButton* button(const char* name) const { return control<QPushButton>(*m_window, name); }
    QLabel* total() const { return control<QLabel>(*m_window, "Label7"); }
    QList<QRadioButton*> rates() const {
        return {rate("RB6"), rate("RB45"), rate("RB4"), rate("RB35"), rate("RB3"), rate("RB25")};
    }
    QString compute() {
        button("BtnVypocitat")->click();
        return total()->text();
    }
    std::unique_ptr<TFormVypocetOdmeny> m_window;
};

TEST_F(FeeCalculatorTest, StartingState) {
    TFormVypocetOdmeny& w = open();
    EXPECT_EQ(w.windowTitle(), "Výpočet odměny");
    EXPECT_EQ(w.focusWidget(), spin("SpinEdit4"));
    // Each row lists the minimum, maximum and starting value of one field.
    const QList<QPair<SpinEdit*, QList<int>>> spins{{spin("SpinEdit4"), {1, 999999, 10000}},
                                                    {spin("SpinEdit1"), {1, 5000, 600}},
                                                    {spin("SpinEdit2"), {1, 5000, 400}},
                                                    {spin("SpinEdit3"), {1, 5000, 500}}};
    for (const auto& [field, range] : spins) {
        EXPECT_EQ(field->minimum(), range.at(0));
        EXPECT_EQ(field->maximum(), range.at(1));
        EXPECT_EQ(field->value(), range.at(2));
        // With every box unchecked, only SpinEdit4 is enabled.
        EXPECT_EQ(field->isEnabled(), field == spin("SpinEdit4")) << field->objectName().toStdString();
    }
    for (QRadioButton* button : rates())
        EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(rate("RB6")->isChecked());
    EXPECT_EQ(rate("RB45")->text(), "4.5%");
    for (const char* name : {"CBProcentaPovolit", "CBInstalaceOSPovolit", "CBInstalaceDalsichProgramuPovolit",
                             "CBServisniPracePovolit"})
        EXPECT_FALSE(box(name)->isChecked()) << name;
    EXPECT_TRUE(total()->text().isEmpty());
}

TEST_F(FeeCalculatorTest, CheckBoxesSwitchTheirItems) {
    open();
    // With every box unchecked, nothing is added, so the total is 0.
    EXPECT_EQ(compute(), "0");
    box("CBProcentaPovolit")->click();
    for (QRadioButton* button : rates())
        EXPECT_TRUE(button->isEnabled());
    // The rate is 6% of SpinEdit4's 10000, which gives 600.
    EXPECT_EQ(compute(), "600");
    box("CBInstalaceOSPovolit")->click();
    box("CBInstalaceDalsichProgramuPovolit")->click();
    box("CBServisniPracePovolit")->click();
    for (const char* name : {"SpinEdit1", "SpinEdit2", "SpinEdit3"})
        EXPECT_TRUE(spin(name)->isEnabled()) << name;
    // 600 + SpinEdit1's 600 + SpinEdit2's 400 + SpinEdit3's 500 = 2100.
    EXPECT_EQ(compute(), "2100");
    // Unchecking disables the field and drops the item from the next
    // computation; the shown total stays until then.
    box("CBInstalaceDalsichProgramuPovolit")->click();
    EXPECT_FALSE(spin("SpinEdit2")->isEnabled());
    EXPECT_EQ(total()->text(), "2100");
    // 2100 − 400 = 1700, then dropping the 600 percentage gives 1100.
    EXPECT_EQ(compute(), "1700");
    box("CBProcentaPovolit")->click();
    EXPECT_FALSE(rate("RB6")->isEnabled());
    EXPECT_EQ(compute(), "1100");
}

TEST_F(FeeCalculatorTest, RateFromTheCheckedButton) {
    open();
    box("CBProcentaPovolit")->click();
    box("CBInstalaceOSPovolit")->click();
    rate("RB45")->click();
    // 4.5% of 10000 is 450, plus SpinEdit1's 600 gives 1050; each rate below shifts the total by
    // 50 per half percent, e.g. 6% gives 1200.
    EXPECT_EQ(compute(), "1050");
    const QList<QPair<QRadioButton*, const char*>> totals{{rate("RB6"), "1200"},
                                                          {rate("RB4"), "1000"},
                                                          {rate("RB35"), "950"},
                                                          {rate("RB3"), "900"},
                                                          {rate("RB25"), "850"}};
    for (const auto& [button, expected] : totals) {
        button->click();
        EXPECT_EQ(compute(), expected) << button->objectName().toStdString();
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
    // The language is set before each open(), so each fresh window is built in that language, and
    // open() replaces the previous window.
    for (const Case& c :
         {Case{Language::Czech, "555,525", "1240,7"}, Case{Language::Dutch, "555,525", "1240,7"},
          Case{Language::English, "555.525", "1240.7"}, Case{Language::French, "555,525", "1240,7"}}) {
        SCOPED_TRACE(languageName(c.language).toStdString());
        setCurrentLanguage(c.language);
        open();
        // Setting the inner text mimics typing instead of calling setValue.
        edit(spin("SpinEdit4"))->setText("12345");
        box("CBProcentaPovolit")->click();
        rate("RB45")->click();
        // 4.5% of 12345 is 555.525; 6% is 740.7, plus the service's 500 gives 1240.7.
        EXPECT_EQ(compute(), c.fourAndAHalf);
        rate("RB6")->click();
        box("CBServisniPracePovolit")->click();
        EXPECT_EQ(compute(), c.sixAndService);
    }
}

TEST_F(FeeCalculatorTest, TypedValuesAreBroughtIntoRange) {
    open();
    box("CBProcentaPovolit")->click();
    spin("SpinEdit4")->setFocus();
    edit(spin("SpinEdit4"))->selectAll();
    // selectAll makes the typing replace the 10000; the text 1000000 is above the 999999 maximum
    // yet stays until focus leaves.
    typeText(spin("SpinEdit4"), "1000000");
    EXPECT_EQ(edit(spin("SpinEdit4"))->text(), "1000000");
    // Leaving the field sets the nearer limit.
    button("BtnVypocitat")->setFocus();
    EXPECT_EQ(edit(spin("SpinEdit4"))->text(), "999999");
    EXPECT_EQ(spin("SpinEdit4")->value(), 999999);
    // Only the percentage is enabled, and 6% of 999999 is 59999.94.
    EXPECT_EQ(compute(), "59999,94");
    // An empty text reads as the minimum.
    spin("SpinEdit4")->setFocus();
    edit(spin("SpinEdit4"))->clear();
    // readValue reads the typed text without leaving the field, so 6% of the minimum 1 gives 0.06.
    EXPECT_EQ(spin("SpinEdit4")->readValue(), 1);
    EXPECT_EQ(compute(), "0,06");
    button("BtnVypocitat")->setFocus();
    EXPECT_EQ(edit(spin("SpinEdit4"))->text(), "1");
    // Letters cannot be typed.
    spin("SpinEdit4")->setFocus();
    typeText(spin("SpinEdit4"), "x");
    EXPECT_EQ(edit(spin("SpinEdit4"))->text(), "1");
}

TEST_F(FeeCalculatorTest, EnterMovesTheFocusAlongTheTabOrder) {
    TFormVypocetOdmeny& w = open();
    // setChecked still enables the dependent controls: the rates and SpinEdit1 join the order,
    // while SpinEdit2 and SpinEdit3 stay out.
    box("CBProcentaPovolit")->setChecked(true);
    box("CBInstalaceOSPovolit")->setChecked(true);
    rate("RB35")->setChecked(true);
    // Of the rates only the checked button is a tab stop.
    const QList<QWidget*> order{rate("RB35"),
                                box("CBProcentaPovolit"),
                                spin("SpinEdit1"),
                                box("CBInstalaceOSPovolit"),
                                box("CBInstalaceDalsichProgramuPovolit"),
                                box("CBServisniPracePovolit"),
                                button("BtnVypocitat"),
                                button("BtnZavrit"),
                                spin("SpinEdit4")};
    // Focus starts in SpinEdit4, so the list ends back there after wrapping.
    for (QWidget* next : order) {
        pressKey(w.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(w.focusWidget()->objectName(), next->objectName());
    }
    // Enter on a button moved on instead of pressing it.
    EXPECT_TRUE(total()->text().isEmpty());
    EXPECT_FALSE(w.isHidden());
}

TEST_F(FeeCalculatorTest, EnglishTextsAndCloseButton) {
    setCurrentLanguage(Language::English);
    TFormVypocetOdmeny& w = open();
    EXPECT_EQ(w.windowTitle(), "Fee calculation");
    EXPECT_EQ(button("BtnVypocitat")->text(), "Calculate");
    EXPECT_EQ(box("CBProcentaPovolit")->text(), "Enable");
    // Escape hides the window.
    pressKey(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isHidden());
}

} // namespace
