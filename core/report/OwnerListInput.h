#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

// Everything the printed owner list shows, as the print command gathers it
// from the main window, the owner's files and the contact files.
struct OwnerListInput {
    // Texts of the main window's controls by objectName, as each control
    // shows it ("\n" between the lines of a memo); a choice list gives the
    // text of its shown item. OwnerListValues::controlNames() lists them.
    QHash<QString, QString> controls;
    bool dhcpChecked = false;
    // Suffixes of the owner's files that exist ("_Sestaveno.ext" ...);
    // OwnerListValues::fileSuffixes() lists those asked about.
    QSet<QString> existingFiles;
    // Administrator contact: the text of each file; absent when it is missing.
    std::optional<QString> adminName;
    std::optional<QString> adminPhone;
    std::optional<QString> adminEmail;
    std::optional<QString> adminWeb;
    // The owner's notes (_Poznamky.ext) and whether the setting includes them.
    std::optional<QString> notes;
    bool includeNotes = false;
    // The recorded PC's user accounts (_Profily.ext) and main administrator
    // password (_HlavniAdmin.ext).
    std::optional<QString> accounts;
    std::optional<QString> mainAdminPassword;
};
