#pragma once

#include <QString>
#include <array>

// The technician's contact data in DataFolder, one file per field holding
// exactly the field's text (no line break after it).
namespace ContactFiles {

// OsobniJmeno.ext, OsobniTelefon.ext, OsobniEmail.ext, OsobniWeb.ext: name,
// telephone, e-mail, web page, in this order.
const std::array<const char*, 4>& names();
QString path(int field);

// What reading a contact file found.
struct Stored {
    QString text;            // "" unless the file was read
    bool present = false;    // a file was read
    bool unreadable = false; // something is there (a file, a folder) whose text could not be read
};
Stored read(int field);
// Throws AppError when the file cannot be written.
void write(int field, const QString& text);
// A file that cannot be removed stays.
void remove(int field);

} // namespace ContactFiles
