#pragma once

#include <QSpinBox>

// The spin edit of a warranty period in whole years. Any number can be
// typed; a value outside the range is brought into it when the field loses
// the focus. periodTextChanged follows every change of the shown text,
// typed or set, so a listener sees a typed value before it is corrected.
class WarrantyPeriodEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit WarrantyPeriodEdit(QWidget* parent = nullptr);

    // Off: only the arrows (buttons and keys) change the value.
    void setTypedInput(bool on);

    // The period a text stands for: not a whole number counts as 0, and
    // the value is held within the range.
    int periodOf(const QString& text) const;

signals:
    void periodTextChanged(const QString& text);

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};
