#pragma once

#include <QString>

class QWidget;

// Text of a record memo, whichever memo class it is: "\n" between lines
// inside the widget. Setting never cuts the text (typing limits apply to
// typing only).
namespace RecordControls {
QString text(const QWidget* memo);
void setText(QWidget* memo, const QString& text);
} // namespace RecordControls
