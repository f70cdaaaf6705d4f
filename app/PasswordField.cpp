#include "app/PasswordField.h"

#include "core/start/StartPassword.h"
#include "widgets/ReadableText.h"

#include <QApplication>
#include <QLineEdit>

namespace {

const QColor kSkyBlue(166, 202, 240);

// The text stays red on either background, a shade of it that reads there.
void setBackground(QLineEdit* field, const QColor& colour) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Text, ReadableText::readableOn(Qt::red, colour));
    field->setPalette(palette);
}

} // namespace

namespace PasswordField {

void setUp(QLineEdit* field) {
    field->setMaxLength(StartPasswordSettings::legacyMaxLength);
    field->setEchoMode(QLineEdit::Password);
    // Masked characters show as "*".
    field->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    QFont bold = field->font();
    bold.setBold(true);
    field->setFont(bold);
}

void showTyping(QLineEdit* field) {
    setBackground(field, kSkyBlue);
}

void showPlain(QLineEdit* field) {
    setBackground(field, QApplication::palette(field).color(QPalette::Base));
}

void setTextShown(QLineEdit* field, bool shown) {
    field->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}

} // namespace PasswordField
