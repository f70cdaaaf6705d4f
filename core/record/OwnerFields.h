#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The owner record's field files: one table, in the order of the write
// pass, that every writer, reader and deleter of the record follows, and
// that Edit walks in its own order. Each file is folder + owner name +
// suffix (OwnerRecord::path).

// How the write pass treats a field.
enum class FieldKind {
    OwnerList,       // the owner-list file in DocumentsFolder: always written
    Memo,            // text: written when non-empty, deleted when empty
    UpperMemo,       // the memo upper-cased first, then as Memo
    Choice,          // chosen item + CR LF; no choice or the placeholder keeps the file
    DependentChoice, // Choice, only while the component's name memo is non-empty
    CheckBoxFlag,    // presence: box checked writes the memo (even empty), unchecked deletes
    AddressFlag,     // presence: CBDHCP unchecked writes the memo (even empty), checked deletes
    Radio,           // checked and non-empty writes, checked and empty keeps, unchecked deletes
    BuildDate,       // "d.m.yyyy" CR LF through Memo1, only while a build date is set
    IniFlag,         // _CPUDualCore.ini, [DualCore] Checked=1 while the box is checked
};

// What a reader takes from a field file.
enum class ReadRule {
    OwnerName,     // the whole content is the owner name
    MemoText,      // the whole content, line breaks CR LF; missing: empty
    ChoiceLine,    // the first line, compared exactly with the fixed items
    SoftwareFlag,  // present: box checked, memo = content; missing: unchecked, empty
    DomainOrGroup, // _Domena.ext first, _Skupina.ext second; the later present one wins
    Address,       // either present: CBDHCP unchecked; both missing: checked
    BuildDate,     // content without trailing blanks and line breaks, "d.m.yyyy"
    DualCore,      // [DualCore] Checked as yes/no, read only when _CPU.ext exists
};

struct OwnerField {
    int writeStep; // 1..87, the order of the write pass
    int readStep;  // 1..86, the order of loading an owner; 0 for the owner-list file
    // 1..95, the order in which Edit enables the record's inputs; 0 for the
    // inputs Edit enables before its walk (owner, contact, build date).
    int editStep;
    const char* suffix;  // "_Telefon.ext"
    const char* control; // the control that holds the value
    FieldKind kind;
    ReadRule read;
    const char* partner; // check box, radio button or name memo the rule depends on; "" when none
    // Edit's step for the partner when it has no row of its own (a software
    // box, CBDHCP on the first address row, a radio button); 0 otherwise.
    int partnerEditStep;
    const char* slot; // ComponentSlot key when this is a slot's key file; "" otherwise

    QString suffixText() const { return QString::fromLatin1(suffix); }
    QString controlName() const { return QString::fromLatin1(control); }
    bool isChoice() const { return kind == FieldKind::Choice || kind == FieldKind::DependentChoice; }
    // Text fields whose file holds the memo's text (memos and presence flags).
    bool holdsMemoText() const;
};

// One input in Edit's walk: a field's control, or the partner it carries.
struct EditInput {
    const OwnerField* field;
    bool partner; // the field's partner rather than its control

    QString controlName() const {
        return partner ? QString::fromLatin1(field->partner) : field->controlName();
    }
};

namespace OwnerFields {

inline constexpr int FieldCount = 87;
inline constexpr int DetailFileCount = 90;
inline constexpr int RecordFileCount = FieldCount + DetailFileCount; // 177

// The 87 fields in write order (index = writeStep - 1).
const std::array<OwnerField, FieldCount>& fields();
// The 86 field files of DataFolder in the loading order.
const std::vector<const OwnerField*>& readOrder();
// The inputs Edit walks, in its order (each software box before its memo,
// CBDHCP and the radio buttons before their memos, the graphics connector
// after the graphics memory).
const std::vector<EditInput>& editOrder();
const OwnerField* byControl(const QString& control);
const OwnerField* bySuffix(const QString& suffix);

// The detail windows' files of one owner (DataFolder), in the deletion
// order: the six owner files, then warranty dates, warranty options,
// serial numbers and notes of the 21 slots.
QStringList detailSuffixes();
// Every suffix of DataFolder that belongs to the record (86 + 90), in the
// deletion order; the owner-list file is not among them.
QStringList dataSuffixes();

// Byte forms of the record files.
QString memoFileText(const QString& widgetText); // CR LF between lines, none after the last
QString choiceFileText(const QString& item);     // the item + CR LF
QString buildDateFileText(const QDate& date);    // "d.m.yyyy" + CR LF
QString dualCoreFileText();                      // "[DualCore]" CR LF "Checked=1" CR LF

// Reading rules on file contents.
QString memoFromFile(const QString& fileText);   // widget text ("\n" between lines)
QString choiceFromFile(const QString& fileText); // the first line
// The build-date text: the content without trailing blanks and line breaks.
QString buildDateText(const QString& fileText);
// The build date, or nothing when the text does not parse.
std::optional<QDate> buildDateFromFile(const QString& fileText);
bool dualCoreFromFile(const QString& fileText);

} // namespace OwnerFields
