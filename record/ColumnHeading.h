#pragma once

#include <QList>

class QLabel;
class QWidget;

// A row of controls under a one-line heading whose parts are separated by
// bars ("Size:     |Speed:  |Cache:"): the first control starts under the
// heading's start, each further one at its bar, so the columns follow the
// heading in any language. Each control but the last ends just before the
// next bar; the last keeps its width. Controls share the heading's parent.
void alignColumnsToHeading(const QLabel* heading, const QList<QWidget*>& columns, int gap = 3);
