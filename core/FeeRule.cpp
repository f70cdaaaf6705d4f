/*
 * Computes the fee in single precision with extended-precision intermediates and formats it for
 * display.
 */
#include "core/FeeRule.h"

namespace FeeRule {

float total(const Inputs& inputs) {
    // The amount becomes single precision first, so 16777217, for example, turns into 16777216
    // before the percentage is taken.
    const float amount = float(inputs.amount);
    float percentage = 0;
    if (inputs.percent)
        percentage =
            float(static_cast<long double>(amount) / 100 * static_cast<long double>(*inputs.percent));
    auto item = [](const std::optional<int>& value) { return value ? float(*value) : 0.0f; };
    const long double sum = static_cast<long double>(percentage) + item(inputs.osInstallation) +
                            item(inputs.otherPrograms) + item(inputs.serviceWork);
    return float(sum);
}

QString text(float total, const QString& decimalPoint) {
    // Widening the float to double shows its binary rounding, so 0.1f prints as 0.100000001490116.
    QString digits = QString::number(double(total), 'g', 15);
    digits.replace(QLatin1Char('.'), decimalPoint);
    return digits;
}

} // namespace FeeRule
