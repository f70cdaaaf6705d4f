// The record's texts stay readable (WCAG AA, 4.5:1) whatever style and
// palette draw them: an opened owner's disabled inputs, the blue of the
// values and the coloured mode caption while editing, on a light desktop
// palette and on a dark one. Where the program's own colours read, they
// are kept.
#include "MainWindowFixture.h"
#include "support/Controls.h"

#include "record/WorkMode.h"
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
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTabWidget>

namespace {

// The colours a widget draws its text and the background behind it with.
QPair<QColor, QColor> drawnColours(const QWidget* widget, QPalette::ColorGroup group) {
    const QPalette& p = widget->palette();
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget) ||
        qobject_cast<const QAbstractSpinBox*>(widget))
        return {p.color(group, QPalette::Text), p.color(group, QPalette::Base)};
    if (qobject_cast<const QComboBox*>(widget) || qobject_cast<const QPushButton*>(widget))
        return {p.color(group, QPalette::ButtonText), p.color(group, QPalette::Button)};
    return {p.color(group, QPalette::WindowText), p.color(group, QPalette::Window)};
}

// The strongest contrast between a check box's or radio button's caption,
// as the style paints it, and the window behind it.
double paintedCaptionContrast(QAbstractButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    const bool radio = qobject_cast<QRadioButton*>(button);
    const QRect caption = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, button);
    const QImage image = button->grab().toImage();
    const QColor background = button->palette().color(
        button->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Window);
    double best = 1;
    const double scale = image.width() / double(qMax(1, button->width()));
    for (int y = int(caption.top() * scale); y < int(caption.bottom() * scale) && y < image.height(); ++y)
        for (int x = int(caption.left() * scale); x < int(caption.right() * scale) && x < image.width(); ++x)
            best = qMax(best, ReadableText::contrastRatio(image.pixelColor(x, y), background));
    return best;
}

QPalette darkPalette() {
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x2a, 0x2a, 0x2a), text(0xf0, 0xf0, 0xf0);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
    p.setColor(QPalette::Midlight, QColor(0x45, 0x45, 0x45));
    p.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x25));
    p.setColor(QPalette::Dark, QColor(0x20, 0x20, 0x20));
    p.setColor(QPalette::Shadow, Qt::black);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x6e, 0x6e, 0x6e));
    p.setColor(QPalette::Disabled, QPalette::Base, window);
    return p;
}

struct Look {
    const char* style;
    bool dark;
};

class RecordContrastTest : public MainWindowTest, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        m_style = QApplication::style()->name();
        m_palette = QApplication::palette();
        QApplication::setStyle(QStyleFactory::create(QLatin1String(GetParam().style)));
        QApplication::setPalette(GetParam().dark ? darkPalette() : QApplication::style()->standardPalette());
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_palette);
    }

    // Every record input and the captions that belong to them.
    static QList<QWidget*> texts(TFormHlavni& window) {
        QList<QWidget*> all = window.recordInputs();
        all.append(window.findChild<QLabel*>(QStringLiteral("LabelDualCore")));
        for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
            if ((qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) &&
                !all.contains(button))
                all.append(button);
        return all;
    }

    static void expectReadable(const QWidget* widget, QPalette::ColorGroup group) {
        const auto [text, background] = drawnColours(widget, group);
        EXPECT_GE(ReadableText::contrastRatio(text, background), ReadableText::MinimumContrast)
            << widget->objectName().toStdString() << ": " << text.name().toStdString() << " on "
            << background.name().toStdString();
    }

    QString m_style;
    QPalette m_palette;
};

// Brings the tab page that holds the widget to the front.
void showPageOf(TFormHlavni& window, QWidget* widget) {
    for (QWidget* page = widget; page; page = page->parentWidget()) {
        if (control<QTabWidget>(window, "PageControl")->indexOf(page) >= 0) {
            control<QTabWidget>(window, "PageControl")->setCurrentWidget(page);
            return;
        }
    }
}

TEST_P(RecordContrastTest, OpenedOwnerInputsReadWell) {
    TFormHlavni& window = newOwner();
    applyWorkMode(window, WorkMode::SelectOwner);
    window.show();
    int disabled = 0;
    for (QWidget* input : texts(window)) {
        ASSERT_NE(input, nullptr);
        if (input->isEnabled())
            continue;
        ++disabled;
        expectReadable(input, QPalette::Disabled);
        if (auto* button = qobject_cast<QAbstractButton*>(input);
            button && !qobject_cast<QPushButton*>(input) && !button->text().isEmpty()) {
            showPageOf(window, button);
            EXPECT_GE(paintedCaptionContrast(button), ReadableText::MinimumContrast)
                << input->objectName().toStdString();
        }
    }
    EXPECT_GT(disabled, 50);
    expectReadable(control<QLabel>(window, "Label31"), QPalette::Active);
}

TEST_P(RecordContrastTest, EditedValuesAndModeCaptionsReadWell) {
    TFormHlavni& window = newOwner();
    for (const WorkMode mode : {WorkMode::AddNewOwner, WorkMode::EditCurrentOwner}) {
        applyWorkMode(window, mode);
        for (QWidget* input : texts(window))
            if (input->isEnabled())
                expectReadable(input, QPalette::Active);
        for (const QWidget* caption : {control<QLabel>(window, "Label30"), control<QLabel>(window, "Label31"),
                                       control<QLabel>(window, "Label32"), control<QLabel>(window, "Panel1")})
            expectReadable(caption, QPalette::Active);
    }
    const QColor blue = drawnColours(control<MemoLine>(window, "MemoMajitel"), QPalette::Active).first;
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

INSTANTIATE_TEST_SUITE_P(Looks, RecordContrastTest,
                         ::testing::Values(Look{"Fusion", false}, Look{"Fusion", true},
                                           Look{"Windows", false}, Look{"Windows", true}),
                         [](const auto& info) {
                             return std::string(info.param.style) + (info.param.dark ? "Dark" : "Light");
                         });

TEST(ContrastRatio, FollowsTheWcagFormula) {
    EXPECT_DOUBLE_EQ(ReadableText::contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ReadableText::contrastRatio(Qt::white, Qt::white), 1.0);
    // Qt's greyed text on its disabled field: about 1.6, far below 4.5.
    EXPECT_NEAR(ReadableText::contrastRatio(QColor(0xBE, 0xBE, 0xBE), QColor(0xEF, 0xEF, 0xEF)), 1.6, 0.05);
}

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
