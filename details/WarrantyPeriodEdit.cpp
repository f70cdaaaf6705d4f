#include "details/WarrantyPeriodEdit.h"

#include <QLineEdit>
#include <QRegularExpression>

WarrantyPeriodEdit::WarrantyPeriodEdit(QWidget* parent) : QSpinBox(parent) {
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    // The spin box reports values it accepts, set or typed; the field itself
    // also reports typing outside the range, but not what the spin box sets.
    connect(this, &QSpinBox::textChanged, this, &WarrantyPeriodEdit::periodTextChanged);
    connect(lineEdit(), &QLineEdit::textChanged, this, &WarrantyPeriodEdit::periodTextChanged);
}

void WarrantyPeriodEdit::setTypedInput(bool on) {
    lineEdit()->setReadOnly(!on);
}

int WarrantyPeriodEdit::periodOf(const QString& text) const {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return qBound(minimum(), ok ? value : 0, maximum());
}

QValidator::State WarrantyPeriodEdit::validate(QString& input, int& pos) const {
    const QValidator::State state = QSpinBox::validate(input, pos);
    if (state != QValidator::Invalid)
        return state;
    // A number outside the range may stand until the field is left.
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]{0,9}$"));
    return number.match(input).hasMatch() ? QValidator::Intermediate : QValidator::Invalid;
}

void WarrantyPeriodEdit::fixup(QString& input) const {
    input = QString::number(periodOf(input));
}
