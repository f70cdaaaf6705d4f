// The record's texts stay readable (WCAG AA, 4.5:1) whatever style and
// palette draw them: an opened owner's disabled inputs, the blue of the
// values and the coloured mode caption while editing, on a light desktop
// palette and on a dark one. Where the program's own colours read, they
// are kept.
#include "MainWindowFixture.h"
#include "support/Contrast.h"
#include "support/Controls.h"

#include "record/WorkMode.h"
#include "widgets/Memo.h"
#include "widgets/ReadableText.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <optional>

namespace {

// The strongest contrast between a check box's or radio button's caption,
// as the style paints it, and the window behind it.
double paintedCaptionContrast(QAbstractButton* button) {
    // The option takes the button's own state, rectangle and font, so the style places the caption
    // area as it would when painting this button.
    QStyleOptionButton option;
    option.initFrom(button);
    // Radio buttons and check boxes lay out their contents through different sub-elements, so the
    // kind of button picks which one is asked for.
    const bool radio = qobject_cast<QRadioButton*>(button);
    const QRect caption = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
    const QImage image = button->grab().toImage();
    // The window colour comes from the same colour group the button is drawn in: Active while
    // enabled, Disabled otherwise.
    const QColor background = button->palette().color(
        button->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Window);
    // The grabbed image is in device pixels while the caption area is in widget pixels. For a
    // button 120 wide grabbed as 240 pixels, the scale is 2.0. qMax keeps a zero-width button from
    // dividing by zero.
    const double scale = image.width() / double(qMax(1, button->width()));
    // Each edge is scaled and truncated, and the width and height lose one pixel. A caption at
    // (20, 2) of 40×16 at scale 2 becomes (40, 4) of 79×31.
    const QRect scaled(int(caption.left() * scale), int(caption.top() * scale),
                       int(caption.width() * scale) - 1, int(caption.height() * scale) - 1);
    return strongestContrast(image, scaled, background);
}

// Each test of this suite runs once per entry of kLooks, with that look held for the whole test.
class RecordContrastTest : public MainWindowTest, public ::testing::WithParamInterface<Look> {
protected:
    // The look is built only after the base fixture has set up, so it applies to the window the
    // test then creates.
    void SetUp() override {
        MainWindowTest::SetUp();
        m_look.emplace(GetParam());
    }
    // The base fixture is torn down first, so the window goes while the look is still held. Only
    // then is the look released.
    void TearDown() override {
        MainWindowTest::TearDown();
        m_look.reset();
    }

    // Every record input and the captions that belong to them.
    static QList<QWidget*> texts(TFormHlavni& window) {
        // Duplicates are skipped, so a button that recordInputs already lists is checked once. A
        // missing LabelDualCore is added as null, which the disabled-input test then reports.
        QList<QWidget*> all = window.recordInputs();
        all.append(window.findChild<QLabel*>(QStringLiteral("LabelDualCore")));
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if ((qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) &&
                !all.contains(button))
                all.append(button);
        return all;
    }

    // The failure message names the widget and gives both colours as hex names, so a failing
    // palette can be read off the output.
    static void expectReadable(const QWidget* widget, QPalette::ColorGroup group) {
        const auto [text, background] = drawnColours(widget, group);
        EXPECT_GE(ReadableText::contrastRatio(text, background), ReadableText::MinimumContrast)
            << widget->objectName().toStdString() << ": " << text.name().toStdString() << " on "
            << background.name().toStdString();
    }

    // The optional is empty outside SetUp and TearDown, which is how the look's lifetime is tied
    // to a single test.
    std::optional<AppliedLook> m_look;
};

// Brings the tab page that holds the widget to the front.
void showPageOf(TFormHlavni& window, QWidget* widget) {
    // Walks up from the widget until an ancestor is a page of PageControl (indexOf gives -1 for
    // anything else). If no ancestor is a page, the current tab stays.
    for (QWidget* page = widget; page; page = page->parentWidget()) {
        if (control<QTabWidget>(window, "PageControl")->indexOf(page) >= 0) {
            control<QTabWidget>(window, "PageControl")->setCurrentWidget(page);
            return;
        }
    }
}

// The window is shown so that grab paints the buttons as the style really draws them.
TEST_P(RecordContrastTest, OpenedOwnerInputsReadWell) {
    TFormHlavni& window = newOwner();
    window.enterWorkMode(WorkMode::SelectOwner);
    window.show();
    int disabled = 0;
    for (QWidget* input : texts(window)) {
        ASSERT_NE(input, nullptr);
        if (input->isEnabled())
            continue;
        ++disabled;
        expectReadable(input, QPalette::Disabled);
        // Pixels are checked only for check boxes and radio buttons with a caption. Push buttons
        // and empty captions are judged by palette colours alone.
        if (auto* button = qobject_cast<QAbstractButton*>(input);
            button && !qobject_cast<QPushButton*>(input) && !button->text().isEmpty()) {
            showPageOf(window, button);
            EXPECT_GE(paintedCaptionContrast(button), ReadableText::MinimumContrast)
                << input->objectName().toStdString();
        }
    }
    // More than 50 disabled inputs must have been checked, so the test cannot pass with hardly any
    // inputs checked in the opened-owner mode.
    EXPECT_GT(disabled, 50);
    // Label31 is enabled even here, so it is judged in the Active group.
    expectReadable(control<QLabel>(window, "Label31"), QPalette::Active);
}

// Both editing modes are entered in turn on the same window. The enabled inputs and the four mode
// captions are judged in each mode.
TEST_P(RecordContrastTest, EditedValuesAndModeCaptionsReadWell) {
    TFormHlavni& window = newOwner();
    for (const WorkMode mode : {WorkMode::AddNewOwner, WorkMode::EditCurrentOwner}) {
        window.enterWorkMode(mode);
        for (QWidget* input : texts(window))
            if (input->isEnabled())
                expectReadable(input, QPalette::Active);
        for (const QWidget* caption : {control<QLabel>(window, "Label30"), control<QLabel>(window, "Label31"),
                                       control<QLabel>(window, "Label32"), control<QLabel>(window, "Panel1")})
            expectReadable(caption, QPalette::Active);
    }
    // The owner line's drawn text colour shows what became of the program's blue in this look.
    const QColor blue = drawnColours(control<MemoLine>(window, "MemoMajitel"), QPalette::Active).first;
    // On a dark palette the blue is lightened with its hue kept. On a light one the program's blue
    // and Label32's dark red (128, 0, 0) are expected unchanged.
    if (GetParam().dark) {
        // A lighter shade of the same colours.
        EXPECT_EQ(blue.hue(), QColor(Qt::blue).hue());
        EXPECT_GT(blue.lightness(), QColor(Qt::blue).lightness());
    } else {
        EXPECT_EQ(blue, QColor(Qt::blue));
        EXPECT_EQ(control<QLabel>(window, "Label32")->palette().color(QPalette::Active, QPalette::WindowText),
                  QColor(128, 0, 0));
    }
}

// Each instance is named by lookName, so a failure shows which look it came from.
INSTANTIATE_TEST_SUITE_P(Looks, RecordContrastTest, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return lookName(info.param); });

// The two ends of the scale: black on white gives the WCAG maximum of 21, and a colour on itself
// gives 1.
TEST(ContrastRatio, FollowsTheWcagFormula) {
    EXPECT_DOUBLE_EQ(ReadableText::contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ReadableText::contrastRatio(Qt::white, Qt::white), 1.0);
    // Qt's greyed text on its disabled field: about 1.6, far below 4.5.
    EXPECT_NEAR(ReadableText::contrastRatio(QColor(0xBE, 0xBE, 0xBE), QColor(0xEF, 0xEF, 0xEF)), 1.6, 0.05);
}

// readableOn returns the colour unchanged when it already reads, as blue does on white. Otherwise
// it moves the lightness, up on a dark background and down on white, until the ratio reaches
// MinimumContrast, and the hue stays the same.
TEST(ContrastRatio, ReadableShadeKeepsTheHue) {
    const QColor dark(0x35, 0x35, 0x35);
    EXPECT_EQ(ReadableText::readableOn(Qt::blue, Qt::white), QColor(Qt::blue));
    const QColor lighter = ReadableText::readableOn(Qt::blue, dark);
    EXPECT_GE(ReadableText::contrastRatio(lighter, dark), ReadableText::MinimumContrast);
    EXPECT_EQ(lighter.hue(), QColor(Qt::blue).hue());
    const QColor darker = ReadableText::readableOn(QColor(0x80, 0x80, 0xff), Qt::white);
    EXPECT_GE(ReadableText::contrastRatio(darker, Qt::white), ReadableText::MinimumContrast);
    EXPECT_LT(darker.lightness(), QColor(0x80, 0x80, 0xff).lightness());
}

} // namespace
