// The start password's field looks and limits alike in the prompt and in
// the personal data window.
#include "AppTest.h"

#include "app/TFormHeslo.h"
#include "app/TFormOsobniUdaje.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <functional>
#include <memory>

namespace {

struct PasswordWindow {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> create;
    // Sky blue from the start (the prompt) or only once typing begins.
    bool blueBeforeTyping;
};

const QColor kSkyBlue(166, 202, 240);

const PasswordWindow kWindows[] = {
    {"prompt", [] { return std::make_unique<TFormHeslo>(); }, true},
    {"personalData", [] { return std::make_unique<TFormOsobniUdaje>(); }, false},
};

using PasswordFieldTest = AppTest;

TEST_F(PasswordFieldTest, MaskedBoldRedAndLimitedInBothWindows) {
    for (const PasswordWindow& entry : kWindows) {
        SCOPED_TRACE(entry.name);
        const std::unique_ptr<QWidget> window = entry.create();
        auto* field = window->findChild<QLineEdit*>(QStringLiteral("MaskEdit1"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->echoMode(), QLineEdit::Password);
        EXPECT_EQ(field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, field), '*');
        EXPECT_TRUE(field->font().bold());
        EXPECT_EQ(field->palette().color(QPalette::Text).hue(), QColor(Qt::red).hue()); // a red
        EXPECT_EQ(field->palette().color(QPalette::Base),
                  entry.blueBeforeTyping ? kSkyBlue : QApplication::palette(field).color(QPalette::Base));

        typeText(field, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
        EXPECT_EQ(field->text(), QStringLiteral("abcdefghijklmnopqrst"));
        EXPECT_EQ(field->palette().color(QPalette::Base), kSkyBlue);
        EXPECT_EQ(field->palette().color(QPalette::Text).hue(), QColor(Qt::red).hue()); // a red
    }
}

} // namespace
