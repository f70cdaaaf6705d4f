/*
 * Works out the fee exactly in thousandths from whole inputs, and turns such a sum into decimal
 * text by splitting off the last three digits and trimming them.
 */
#include "core/tools/FeeRule.h"

namespace FeeRule {

qint64 totalThousandths(const Inputs& inputs) {
    // amount × tenths / 100 / 10 % is amount × tenths thousandths.
    const qint64 percentage = inputs.rateTenths ? qint64(inputs.amount) * *inputs.rateTenths : 0;
    // A fixed item is a whole amount, so it counts 1000 thousandths; an item that is switched off
    // (empty) adds nothing.
    auto item = [](const std::optional<int>& value) { return value ? qint64(*value) * 1000 : 0; };
    return percentage + item(inputs.osInstallation) + item(inputs.otherPrograms) + item(inputs.serviceWork);
}

QString text(qint64 thousandths, const QString& decimalPoint) {
    const bool negative = thousandths < 0;
    // Taking the magnitude unsigned lets even the smallest qint64 be negated without overflow;
    // -2500 gives 2 and "500", trimmed to "5", so "-2.5".
    const quint64 magnitude = negative ? quint64(0) - quint64(thousandths) : quint64(thousandths);
    QString digits = QString::number(magnitude / 1000);
    QString fraction = QStringLiteral("%1").arg(magnitude % 1000, 3, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        digits += decimalPoint + fraction;
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace FeeRule
