/*
 * A spin box whose text accepts only plain digits, checked and corrected through wholeNumber,
 * which parses with no sign or separators.
 */
#include "app/SpinEdit.h"

#include <QLineEdit>
#include <optional>

namespace {

// The digits of a text, or nothing when it holds anything else.
std::optional<qint64> wholeNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    // At most 18 digits keep the value below 10^18, so it cannot overflow qint64.
    if (trimmed.isEmpty() || trimmed.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (QChar c : trimmed) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    setKeyboardTracking(true);
}

int SpinEdit::readValue() const {
    const auto number = wholeNumber(lineEdit()->text());
    if (!number)
        return minimum();
    // Example: with range 1 to 99, the text "150" reads as 99; "abc" or an empty text reads as 1.
    return int(qBound(qint64(minimum()), *number, qint64(maximum())));
}

QValidator::State SpinEdit::validate(QString& input, int&) const {
    if (input.trimmed().isEmpty())
        return QValidator::Intermediate;
    const auto number = wholeNumber(input);
    if (!number)
        return QValidator::Invalid;
    return *number >= minimum() && *number <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void SpinEdit::fixup(QString& input) const {
    const auto number = wholeNumber(input);
    const int value = number ? int(qBound(qint64(minimum()), *number, qint64(maximum()))) : minimum();
    input = QString::number(value);
}
