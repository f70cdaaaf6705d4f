#pragma once

#include <QString>
#include <optional>

// The technician's fee: an optional percentage of an amount plus up to
// three fixed items. Every quantity is single precision, as the total is
// shown with its binary rounding.
namespace FeeRule {

struct Inputs {
    int amount = 0;                // the amount the percentage is taken of
    std::optional<double> percent; // 6, 4.5, 4, 3.5, 3 or 2.5 when switched on
    std::optional<int> osInstallation;
    std::optional<int> otherPrograms;
    std::optional<int> serviceWork;
};

// P + O + D + S: the percentage and the sum worked out in extended
// precision, each result kept in single precision.
float total(const Inputs& inputs);

// The total in the general format with at most 15 significant digits, no
// thousands separator, the given decimal separator, no trailing zeros.
QString text(float total, const QString& decimalPoint);

} // namespace FeeRule
