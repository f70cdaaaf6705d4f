#pragma once

#include "core/record/OwnerFields.h"

#include <QDate>
#include <QString>
#include <array>

// One field's value in the field table's terms, as the main window holds it.
struct FieldValue {
    // Memo, UpperMemo, the presence flags and Radio: the memo's text ("\n"
    // between lines). Choice and DependentChoice: the chosen item, "" when
    // nothing or the placeholder is chosen. BuildDate: the date's text as
    // stored (the window keeps it in its hidden Memo1).
    QString text;
    // CheckBoxFlag: the box is checked; AddressFlag: CBDHCP is checked;
    // Radio: the button is checked; IniFlag: CBDualCore is checked;
    // DependentChoice: the component's name memo is non-empty; BuildDate:
    // a build date is set.
    bool partner = false;
    QDate date{}; // BuildDate
    // Read from the files: the field's file exists.
    bool stored = false;
    // Choice and DependentChoice: the drop-down shows its placeholder (text
    // is then ""), as for a missing file or in the add mode.
    bool placeholderShown = false;

    bool operator==(const FieldValue&) const = default;
};

// One owner's record as a value: the owner's name and a value for each row
// of the field table. RecordReader reads it from the files, RecordWriter
// writes it, and the main window is filled from it and gathered into it.
class OwnerRecordValue {
public:
    QString owner;

    FieldValue& operator[](const OwnerField& field) { return m_fields[index(field)]; }
    const FieldValue& operator[](const OwnerField& field) const { return m_fields[index(field)]; }
    // By the control that holds the field ("MemoTelefon"); the name must be
    // one of the field table's.
    FieldValue& field(const QString& control);
    const FieldValue& field(const QString& control) const;

    bool operator==(const OwnerRecordValue&) const = default;

private:
    static size_t index(const OwnerField& field) { return field.index(); }
    std::array<FieldValue, OwnerFields::FieldCount> m_fields{};
};
