// An opened owner is shown with every record input disabled; its values
// must stay readable (WCAG AA, 4.5:1) whatever style draws them.
#include "MainWindowFixture.h"

#include "record/WorkMode.h"
#include "widgets/ReadableText.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>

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

class DisabledRecordContrastTest : public MainWindowTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        m_style = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create(QLatin1String(GetParam())));
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        QApplication::setStyle(QStyleFactory::create(m_style));
    }
    QString m_style;
};

TEST_P(DisabledRecordContrastTest, OpenedOwnerInputsReadWellAndEditingKeepsItsColours) {
    TFormHlavni& window = newOwner();
    QList<QWidget*> inputs = window.recordInputs();
    inputs.append(window.findChild<QLabel*>(QStringLiteral("LabelDualCore")));
    const QColor editingText = drawnColours(window.MemoMajitel, QPalette::Active).first;

    applyWorkMode(window, WorkMode::SelectOwner);
    int disabled = 0;
    for (const QWidget* input : inputs) {
        ASSERT_NE(input, nullptr);
        if (input->isEnabled())
            continue;
        ++disabled;
        const auto [text, background] = drawnColours(input, QPalette::Disabled);
        EXPECT_GE(ReadableText::contrastRatio(text, background), 4.5)
            << input->objectName().toStdString() << ": " << text.name().toStdString() << " on "
            << background.name().toStdString();
    }
    EXPECT_GT(disabled, 50);

    applyWorkMode(window, WorkMode::EditCurrentOwner);
    EXPECT_EQ(drawnColours(window.MemoMajitel, QPalette::Active).first, editingText);
    EXPECT_EQ(drawnColours(window.MemoMajitel, QPalette::Active).first, QColor(Qt::blue));
}

INSTANTIATE_TEST_SUITE_P(Styles, DisabledRecordContrastTest, ::testing::Values("Fusion", "Windows"));

TEST(ContrastRatio, FollowsTheWcagFormula) {
    EXPECT_DOUBLE_EQ(ReadableText::contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(ReadableText::contrastRatio(Qt::white, Qt::white), 1.0);
    // Qt's greyed text on its disabled field: about 1.6, far below 4.5.
    EXPECT_NEAR(ReadableText::contrastRatio(QColor(0xBE, 0xBE, 0xBE), QColor(0xEF, 0xEF, 0xEF)), 1.6, 0.05);
}

} // namespace
