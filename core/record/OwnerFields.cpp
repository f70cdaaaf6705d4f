/*
 * Implements the owner-field table's index and kind queries, its lookups, its two derived orders,
 * and the conversions between widget values and field-file text. readOrder and editOrder are each
 * computed once from kTable through AnchoredOrder, which holds back an entry until the entry named
 * as its anchor has been placed. byControl and bySuffix are linear searches. The *FileText and
 * *FromFile helpers write and read the CR LF file forms.
 */
#include "core/record/OwnerFields.h"

#include "common/DateForm.h"
#include "common/IniFile.h"
#include "common/TextFile.h"
#include "core/record/ComponentSlot.h"

#include <utility>

// The index is the pointer's distance from the start of kTable, so it is valid only for a
// reference into that table; the assert catches any other object in debug builds.
size_t OwnerField::index() const {
    const size_t row = size_t(this - OwnerFields::kTable.data());
    Q_ASSERT(row < OwnerFields::kTable.size());
    return row;
}

bool OwnerField::holdsMemoText() const {
    switch (kind) {
    case FieldKind::Memo:
    case FieldKind::UpperMemo:
    case FieldKind::CheckBoxFlag:
    case FieldKind::AddressFlag:
    case FieldKind::Radio:
        return true;
    default:
        return false;
    }
}

namespace OwnerFields {

const std::array<OwnerField, FieldCount>& fields() {
    return kTable;
}

namespace {

// Items in the table's order, each one held back until the item it names
// as its anchor has been placed, then placed right after it (and after
// what was held back for it before).
template <typename Item> class AnchoredOrder {
public:
    using Name = QString (*)(const Item&);
    explicit AnchoredOrder(Name name) : m_name(name) {}

    // An empty anchor, or one that has already been placed, places the item now; otherwise the
    // item waits, keyed by the anchor's name.
    void add(const Item& item, const char* anchor) {
        if (*anchor && !m_placed.contains(QLatin1String(anchor)))
            m_waiting.push_back({QLatin1String(anchor), item});
        else
            place(item);
    }
    // Every item; an anchor never placed leaves its items out.
    std::vector<Item> take() {
        Q_ASSERT(m_waiting.empty());
        return std::move(m_order);
    }

private:
    // If B is anchored to A and C is anchored to B, and both are added before A, then placing A
    // places B, which in turn places C, giving A, B, C.
    void place(const Item& item) {
        m_order.push_back(item);
        const QString name = m_name(item);
        m_placed.append(name);
        for (size_t i = 0; i < m_waiting.size();) {
            if (m_waiting[i].first == name) {
                const Item next = m_waiting[i].second;
                m_waiting.erase(m_waiting.begin() + std::ptrdiff_t(i));
                place(next);
                // The scan restarts from the start because the recursive place may have erased
                // other waiting entries.
                i = 0;
            } else {
                ++i;
            }
        }
    }

    Name m_name;
    std::vector<Item> m_order;
    QStringList m_placed;
    std::vector<std::pair<QString, Item>> m_waiting;
};

} // namespace

const std::vector<const OwnerField*>& readOrder() {
    static const std::vector<const OwnerField*> order = [] {
        AnchoredOrder<const OwnerField*> loading(
            [](const OwnerField* const& field) { return field->controlName(); });
        // Fields read as the owner's name are left out; every other field is ordered by its
        // loadedAfter anchor.
        for (const OwnerField& field : kTable)
            if (field.read != ReadRule::OwnerName)
                loading.add(&field, field.loadedAfter);
        return loading.take();
    }();
    return order;
}

const std::vector<EditInput>& editOrder() {
    static const std::vector<EditInput> order = [] {
        AnchoredOrder<EditInput> walk([](const EditInput& input) { return input.controlName(); });
        for (const OwnerField& field : kTable) {
            if (field.ownerGroup)
                continue;
            // The partner input gets an empty anchor, so it is placed immediately, ahead of the
            // field's own input, which may still be waiting for its editedAfter anchor.
            if (field.partnerEditedFirst)
                walk.add(EditInput{&field, true}, "");
            walk.add(EditInput{&field, false}, field.editedAfter);
        }
        return walk.take();
    }();
    return order;
}

const OwnerField* byControl(const QString& control) {
    for (const OwnerField& field : kTable)
        if (control == QLatin1String(field.control))
            return &field;
    return nullptr;
}

const OwnerField* bySuffix(const QString& suffix) {
    for (const OwnerField& field : kTable)
        if (suffix == QLatin1String(field.suffix))
            return &field;
    return nullptr;
}

QStringList detailSuffixes() {
    QStringList suffixes{QStringLiteral("_Poznamky.ext"),
                         QStringLiteral("_Poznamky.ini"),
                         QStringLiteral("_Profily.ext"),
                         QStringLiteral("_HlavniAdmin.ext"),
                         QStringLiteral("_ZakladniDeskaDetaily.ini"),
                         QStringLiteral("_SeriovaCisla.ext")};
    // After the six fixed names come four groups of 21 slot names, one group per file kind, 90
    // names in all.
    for (const ComponentSlot& slot : componentSlots())
        suffixes.append(slot.warrantyFile());
    for (const ComponentSlot& slot : componentSlots())
        suffixes.append(slot.settingsFile());
    for (const ComponentSlot& slot : componentSlots())
        suffixes.append(slot.serialFile());
    for (const ComponentSlot& slot : componentSlots())
        suffixes.append(slot.noteFile());
    return suffixes;
}

QStringList dataSuffixes() {
    QStringList suffixes;
    // Suffixes of every field except the OwnerList kind, followed by the detail file suffixes.
    for (const OwnerField& field : kTable)
        if (field.kind != FieldKind::OwnerList)
            suffixes.append(field.suffixText());
    suffixes.append(detailSuffixes());
    return suffixes;
}

QString memoFileText(const QString& widgetText) {
    return TextFile::toCrLf(widgetText);
}

QString choiceFileText(const QString& item) {
    return item + QLatin1String("\r\n");
}

QString buildDateFileText(const QDate& date) {
    return DateForm::format(date) + QLatin1String("\r\n");
}

QString dualCoreFileText() {
    return QStringLiteral("[DualCore]\r\nChecked=1\r\n");
}

QString memoFromFile(const QString& fileText) {
    return TextFile::fromCrLf(fileText);
}

QString choiceFromFile(const QString& fileText) {
    // Only the first line counts as the item; a file with no lines gives an empty text, which
    // indexOf matches to no item.
    const QStringList lines = TextFile::splitLines(fileText);
    return lines.isEmpty() ? QString() : lines.first();
}

QString buildDateText(const QString& fileText) {
    QString text = fileText;
    // Removes trailing whitespace only, e.g. a trailing CR LF, while leading spaces stay and make
    // the date fail to parse.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

std::optional<QDate> buildDateFromFile(const QString& fileText) {
    return DateForm::parse(buildDateText(fileText));
}

bool dualCoreFromFile(const QString& fileText) {
    // Parses the text as INI; a missing section or key reads as false.
    return IniFile::fromText(fileText).readBool(QStringLiteral("DualCore"), QStringLiteral("Checked"), false);
}

} // namespace OwnerFields
