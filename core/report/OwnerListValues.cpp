#include "core/report/OwnerListValues.h"

#include "core/record/ChoiceLists.h"
#include "core/record/OwnerFields.h"
#include "core/report/ExportTexts.h"

namespace {

// The rows of the list that show no field of the record.
enum class Kind {
    Heading,  // the label alone
    Dhcp,     // the label while the DHCP box is checked, "" otherwise
    Optional, // the text of a file read for the print, "N/A" when it is missing
    Notes,    // as Optional, and only when the setting includes the notes
};

struct ListRow {
    Kind kind;
    const char* value;    // value variable (the heading's variable for headings)
    const char* labelKey; // Export key
    std::optional<QString> OwnerListInput::*source = nullptr;
};

const ListRow kListRows[] = {
    {Kind::Heading, "CONTACTADMINHEAD", "ContactAdminHead"},
    {Kind::Optional, "NAMEADMIN", "NameAdminE", &OwnerListInput::adminName},
    {Kind::Optional, "PHONEADMIN", "PhoneAdminE", &OwnerListInput::adminPhone},
    {Kind::Optional, "EMAILADMIN", "EMailAdminE", &OwnerListInput::adminEmail},
    {Kind::Optional, "WEBADMIN", "WebAdminE", &OwnerListInput::adminWeb},
    {Kind::Heading, "CONTACTOWNERHEAD", "ContactOwnerHead"},
    {Kind::Notes, "NOTESOWNER", "NotesOwnerE", &OwnerListInput::notes},
    {Kind::Heading, "OSHWHead", "OSHWHead"},
    {Kind::Optional, "ACCOUNTS", "AccountsE", &OwnerListInput::accounts},
    {Kind::Optional, "PASSWORDMAINADMIN", "PasswordMainAdminE", &OwnerListInput::mainAdminPassword},
    {Kind::Dhcp, "DHCPYES", "DHCPYes"},
    {Kind::Heading, "SWHEAD", "SWHead"},
};

QString lit(const char* text) {
    return QString::fromLatin1(text);
}

// Whether the field has a row of its own on the list.
bool hasRow(const OwnerField& field) {
    return field.print.rule == PrintRule::IfStored || field.print.rule == PrintRule::IfNotEmpty;
}

// Whether the list reads the field's text, on its own row or joined to another's.
bool readsText(const OwnerField& field) {
    return field.print.rule != PrintRule::None && field.print.rule != PrintRule::Mark;
}

// Whether the list asks if the field's file exists.
bool asksFile(const OwnerField& field) {
    switch (field.print.rule) {
    case PrintRule::IfStored:
    case PrintRule::JoinedIfStored:
    case PrintRule::Mark:
        return true;
    default:
        return false;
    }
}

// The name the field's text goes by in OwnerListInput::controls: its
// control's, but the build date's, which is the hidden memo that keeps the
// stored text.
QString inputName(const OwnerField& field) {
    return field.kind == FieldKind::BuildDate ? QStringLiteral("Memo1") : field.controlName();
}

// The control whose row a joined field or a mark goes into.
QLatin1String target(const OwnerField& field) {
    return QLatin1String(*field.print.into ? field.print.into : field.partner);
}

QString labelVariable(const OwnerField& field) {
    return *field.print.fixedLabel ? lit(field.print.fixedLabel) : lit(field.print.value) + QLatin1Char('E');
}

QString fieldValue(const OwnerField& field, const OwnerListInput& input) {
    auto textOf = [&input](const OwnerField& f) { return input.controls.value(inputName(f)); };
    auto exists = [&input](const OwnerField& f) { return input.existingFiles.contains(f.suffixText()); };

    const bool present = field.print.rule == PrintRule::IfStored ? exists(field) : !textOf(field).isEmpty();
    if (!present)
        return QString::fromLatin1(OwnerListValues::notAvailable);

    QString value = textOf(field) + lit(field.print.unit);
    // What goes into the row, in the table's order.
    for (const OwnerField& part : OwnerFields::fields()) {
        if (hasRow(part) || part.print.rule == PrintRule::None || target(part) != field.controlName())
            continue;
        switch (part.print.rule) {
        case PrintRule::JoinedIfStored:
            if (!exists(part))
                return value;
            [[fallthrough]];
        case PrintRule::Joined:
            value += QStringLiteral("  ") + textOf(part);
            break;
        case PrintRule::Mark:
            if (exists(part))
                value += lit(part.print.unit);
            break;
        default:
            break;
        }
    }
    return value;
}

// A field's text as the window shows it, from the record: a choice list's
// shown text by the list's rules; the build date's stored text.
QString shownText(const OwnerRecordValue& record, const OwnerField& field) {
    if (field.isChoice())
        return ChoiceLists::listFor(field.controlName())->shownText(record[field]);
    return record[field].text;
}

} // namespace

namespace OwnerListValues {

ReportVariables variables(const OwnerListInput& input, const QHash<QString, QString>& labels) {
    const QString na = QString::fromLatin1(notAvailable);
    ReportVariables vars;
    for (const ListRow& row : kListRows) {
        const QString label = ExportTexts::text(labels, row.labelKey);
        switch (row.kind) {
        case Kind::Heading:
            vars.set(lit(row.value), label);
            break;
        case Kind::Dhcp:
            vars.set(lit(row.value), input.dhcpChecked ? label : QString());
            break;
        case Kind::Optional:
            vars.set(lit(row.value) + QLatin1Char('E'), label);
            vars.set(lit(row.value), (input.*row.source).value_or(na));
            break;
        case Kind::Notes:
            vars.set(lit(row.value) + QLatin1Char('E'), label);
            vars.set(lit(row.value), input.includeNotes ? (input.*row.source).value_or(na) : na);
            break;
        }
    }
    for (const OwnerField& field : OwnerFields::fields()) {
        if (!hasRow(field))
            continue;
        vars.set(labelVariable(field), *field.print.labelKey ? ExportTexts::text(labels, field.print.labelKey)
                                                             : lit(field.print.fixedLabelText));
        vars.set(lit(field.print.value), fieldValue(field, input));
    }
    return vars;
}

void readRecord(const OwnerRecordValue& record, OwnerListInput& input) {
    for (const OwnerField& field : OwnerFields::fields())
        if (readsText(field))
            input.controls.insert(inputName(field), shownText(record, field));
    // The address rows' partner flag is the DHCP box's state.
    for (const OwnerField& field : OwnerFields::fields()) {
        if (field.kind == FieldKind::AddressFlag) {
            input.dhcpChecked = record[field].partner;
            break;
        }
    }
}

QList<PrintedRow> fieldRows() {
    QList<PrintedRow> rows;
    for (const OwnerField& field : OwnerFields::fields())
        if (hasRow(field))
            rows.append({lit(field.print.value), labelVariable(field)});
    return rows;
}

QStringList controlNames() {
    QStringList names;
    for (const OwnerField& field : OwnerFields::fields())
        if (readsText(field))
            names.append(inputName(field));
    return names;
}

QStringList fileSuffixes() {
    QStringList suffixes;
    for (const OwnerField& field : OwnerFields::fields())
        if (asksFile(field))
            suffixes.append(field.suffixText());
    return suffixes;
}

} // namespace OwnerListValues
