#pragma once

#include <QDate>
#include <QString>

// The controls a hardware list import writes to, named by objectName.
class ImportTarget {
public:
    virtual ~ImportTarget() = default;
    // Replaces the whole text of a memo; text set this way is never cut.
    virtual void setText(const QString& control, const QString& text) = 0;
    // Sets a check box or radio button. When the state changes the control's
    // click behaviour runs, as after the user's click; otherwise nothing.
    virtual void setChecked(const QString& control, bool checked) = 0;
    // Selects an item of a choice list by its index; runs nothing else.
    virtual void selectItem(const QString& control, int index) = 0;
    virtual void setDate(const QString& control, const QDate& date) = 0;
    virtual void setVisible(const QString& control, bool visible) = 0;
};
