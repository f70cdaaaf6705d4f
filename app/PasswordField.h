#pragma once

class QLineEdit;

// The start password's field, alike in the prompt and in the personal data
// window: masked with "*", bold red text, at most the length the older
// password files allowed.
namespace PasswordField {

// Gives a new field its mask, font, text colour and length limit.
void setUp(QLineEdit* field);
// Sky blue behind a password being typed and not yet stored.
void showTyping(QLineEdit* field);
// The platform's own field colour again.
void showPlain(QLineEdit* field);
// Shows the typed characters or masks them again.
void setTextShown(QLineEdit* field, bool shown);

} // namespace PasswordField
