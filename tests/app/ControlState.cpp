/*
 * Turns one named control of the main window into a short string that tests compare with their
 * expected tables. The helper `dashes` shortens texts that are only dashes. `controlState` first
 * handles the two pseudo names, then asks the window for the control. It then picks the format by
 * the widget's type, trying drop-down, button, date picker and finally plain text.
 */
#include "ControlState.h"

#include "record/RecordControls.h"
#include "record/TFormHlavni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// Only a non-empty text made wholly of dashes is shortened, e.g. "-----" gives "-x5"; an empty
// text fails the first test and comes back unchanged.
QString dashes(const QString& text) {
    if (!text.isEmpty() && text == QString(text.size(), QLatin1Char('-')))
        return QStringLiteral("-x%1").arg(text.size());
    return text;
}

} // namespace

QString controlState(TFormHlavni& w, const QString& name) {
    if (name == QLatin1String("caption"))
        return w.windowTitle();
    if (name == QLatin1String("images")) {
        QStringList shown;
        // The list order is fixed by componentSlots() and then Valid, Expired, LastDay, and an
        // empty string means no image is visible.
        for (const ComponentSlot& slot : componentSlots())
            for (const WarrantyStatus status :
                 {WarrantyStatus::Valid, WarrantyStatus::Expired, WarrantyStatus::LastDay})
                if (!w.warrantyImage(slot, status)->isHidden())
                    shown << w.warrantyImage(slot, status)->objectName();
        return shown.join(QLatin1Char(','));
    }
    QWidget* control = w.control(name);
    if (!control)
        return QStringLiteral("<no control>");
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return QStringLiteral("%1:%2:%3")
            .arg(combo->count())
            .arg(combo->currentIndex())
            .arg(dashes(combo->currentText()));
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // The checked state is tested before the name, so a checkable build-date button would give
        // "x" or "." rather than "shown" or "hidden".
        if (button->isCheckable())
            return button->isChecked() ? QStringLiteral("x") : QStringLiteral(".");
        if (name.startsWith(QLatin1String("BtnNastaveniSestaveni")))
            return button->isHidden() ? QStringLiteral("hidden") : QStringLiteral("shown");
        return button->font().bold() ? QStringLiteral("bold") : QStringLiteral("plain");
    }
    if (auto* date = qobject_cast<QDateEdit*>(control))
        return date->date().toString(Qt::ISODate);
    // Only this fallback reports hiddenness. The other types ignore it, and newlines become "|" so
    // a multi-line memo stays on one table line.
    QString text = RecordControls::text(control);
    text.replace(QLatin1Char('\n'), QLatin1Char('|'));
    return (control->isHidden() ? QStringLiteral("hidden:") : QString()) + text;
}
