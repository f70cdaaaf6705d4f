#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The technician's fee: an optional percentage of an amount plus up to
// three fixed items. Amounts are whole and the rates whole tenths of a
// percent, so the total is worked out exactly, in thousandths, and shown as
// the decimal it is (4.5 % of 12345 is 555.525).
namespace FeeRule {

struct Inputs {
    int amount = 0;                // the amount the percentage is taken of
    std::optional<int> rateTenths; // 60, 45, 40, 35, 30 or 25 (6 % ... 2.5 %) when switched on
    std::optional<int> osInstallation;
    std::optional<int> otherPrograms;
    std::optional<int> serviceWork;
};

// P + O + D + S in thousandths.
qint64 totalThousandths(const Inputs& inputs);

// A sum in thousandths as decimal text: no thousands separator, the given
// decimal separator, no trailing zeros, no separator for whole numbers.
QString text(qint64 thousandths, const QString& decimalPoint);

} // namespace FeeRule
