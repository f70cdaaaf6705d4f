#pragma once

#include "core/record/WarrantyStatus.h"

#include <QColor>
#include <QPixmap>

// The 15 by 15 warranty status pictures: a green disc (valid), a red disc
// (expired) and a disc quartered red and green (last day: red top left and
// bottom right), on the given background.
QPixmap warrantyStatusPixmap(WarrantyStatus status, const QColor& background);
