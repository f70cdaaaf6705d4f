#pragma once

#include "core/ImportTarget.h"

class QWidget;

// The import target on a window's own controls, found under the root by
// objectName. A check box or radio button set from here emits toggled only
// when its state changes, so the window's click handlers run then. A name
// that matches no control of the expected kind is ignored.
class WidgetImportTarget : public ImportTarget {
public:
    explicit WidgetImportTarget(QWidget* root) : m_root(root) {}

    void setText(const QString& control, const QString& text) override;
    void setChecked(const QString& control, bool checked) override;
    void selectItem(const QString& control, int index) override;
    void setDate(const QString& control, const QDate& date) override;
    void setVisible(const QString& control, bool visible) override;

private:
    QWidget* find(const QString& control) const;
    QWidget* m_root;
};
