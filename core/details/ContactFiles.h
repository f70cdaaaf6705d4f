#pragma once

#include "core/details/DetailFile.h"

#include <QString>
#include <array>
#include <optional>

// The technician's contact data in DataFolder, one file per field holding
// exactly the field's text (no line break after it).
namespace ContactFiles {

// OsobniJmeno.ext, OsobniTelefon.ext, OsobniEmail.ext, OsobniWeb.ext: name,
// telephone, e-mail, web page, in this order.
const std::array<const char*, 4>& names();
QString path(int field);

// What reading a contact file found.
using Stored = DetailFile::Stored;
Stored read(int field);
// One OK: each field given a text has its file written, each given an
// empty text has its file deleted, the others stay; all or nothing, under
// the writer lock. Fails when a file cannot be written, before anything
// when one to change is there but cannot be read.
Status save(const std::array<std::optional<QString>, 4>& fields);

} // namespace ContactFiles
