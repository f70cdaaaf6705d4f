#pragma once

#include <QLineEdit>

// The start password's field, alike in the prompt and in the personal data
// window: masked with "*", bold red text, at most the length the older
// password files allowed.
class PasswordField : public QLineEdit {
    Q_OBJECT
public:
    explicit PasswordField(QWidget* parent = nullptr);

    // Sky blue behind a password being typed and not yet stored.
    void showTyping();
    // The platform's own field colour again.
    void showPlain();
    // Shows the typed characters or masks them again.
    void setTextShown(bool shown);

private:
    // The text stays red on either background, a shade of it that reads there.
    void setBackground(const QColor& colour);
};
