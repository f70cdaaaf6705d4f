#pragma once

#include "common/Language.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>

// Small pictures of the start-up windows, drawn in code.
namespace AppPictures {

enum class Glyph { SelectOwner, AddOwner, Import, Exit };

// A 32 x 32 button glyph.
QIcon glyph(Glyph which);
// The 16 x 11 flag shown beside a language item; a null icon for a
// language without one.
QIcon flag(Language language);
// A round status dot of the given size and colour.
QPixmap dot(const QColor& colour, int size);

} // namespace AppPictures
