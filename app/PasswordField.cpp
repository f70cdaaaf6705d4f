/*
 * A password line edit whose background marks typing and whose text colour is recomputed for each
 * background.
 */
#include "app/PasswordField.h"

#include "core/start/StartPassword.h"
#include "widgets/ReadableText.h"

#include <QApplication>

namespace {
const QColor kSkyBlue(166, 202, 240);
}

PasswordField::PasswordField(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(StartPasswordSettings::legacyMaxLength);
    setEchoMode(QLineEdit::Password);
    // Masked characters show as "*".
    setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
}

void PasswordField::setBackground(const QColor& colour) {
    QPalette shades = palette();
    shades.setColor(QPalette::Base, colour);
    // readableOn picks the text colour from red and the new background, so both go into the same
    // palette together.
    shades.setColor(QPalette::Text, ReadableText::readableOn(Qt::red, colour));
    setPalette(shades);
}

void PasswordField::showTyping() {
    setBackground(kSkyBlue);
}

void PasswordField::showPlain() {
    // The application palette's base for this widget, since the field's own palette still holds
    // the colour set earlier.
    setBackground(QApplication::palette(this).color(QPalette::Base));
}

void PasswordField::setTextShown(bool shown) {
    setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
}
