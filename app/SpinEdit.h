#pragma once

#include <QSpinBox>

// A whole-number field: any digits can be typed, also beyond the range;
// a value outside the range is set to the nearer limit when the field
// loses the focus, and a text that is no whole number reads as the minimum.
// Its range and value are the spin box's own properties (set in the form).
class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    // The value as the field's text gives it at this moment, within range.
    int readValue() const;

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
};
