#pragma once

#include "core/ImportTarget.h"

#include <QDate>
#include <QString>

// One change an import makes to one control.
struct ImportStep {
    enum class Action { SetText, SetChecked, SelectItem, SetDate, SetVisible };
    Action action = Action::SetText;
    QString control;
    QString text;      // SetText
    bool flag = false; // SetChecked, SetVisible
    int index = -1;    // SelectItem
    QDate date;        // SetDate

    void applyTo(ImportTarget& target) const;
    bool operator==(const ImportStep&) const = default;
};
