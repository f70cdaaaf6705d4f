#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <span>

struct FieldValue;

// One of the fifteen fixed choice lists of the main window's drop-down
// lists. The item texts are also the stored values; they are data, never
// translated. A list may end with its placeholder, an item of dashes only
// that stands for no choice.
struct ChoiceList {
    const char* name;
    std::span<const char* const> items;
    int placeholderDashes;   // 0: the list has no placeholder
    int rows;                // items the drop-down shows without scrolling
    int addModeIndex;        // selection in the add-new-owner mode
    bool addModePlaceholder; // the add mode offers the placeholder
    // A missing field file of an opened owner gives the whole list with the
    // placeholder selected (otherwise the placeholder alone).
    bool missingFileFullList;

    int count() const { return int(items.size()); }
    bool hasPlaceholder() const { return placeholderDashes > 0; }
    QString placeholder() const { return QString(placeholderDashes, QLatin1Char('-')); }
    QString item(int index) const { return QString::fromUtf8(items[size_t(index)]); }
    QStringList itemTexts(bool withPlaceholder) const;
    // Exact comparison: same length, same characters, same letter case.
    int indexOf(const QString& stored) const;
    // What the drop-down of a field shows: the chosen item, the placeholder
    // while the value says it is shown, otherwise nothing (also for a stored
    // text that equals no item).
    QString shownText(const FieldValue& value) const;
    // Whether the drop-down of a field read from the files shows the
    // placeholder: its file is missing and the list has one.
    bool placeholderForRead(bool stored) const { return !stored && hasPlaceholder(); }
};

// A drop-down list of the main window and the fixed list that fills it.
struct ChoiceControl {
    const char* control;
    const ChoiceList* list;
};

namespace ChoiceLists {

inline constexpr int ListCount = 15;
inline constexpr int ControlCount = 33;

const std::array<ChoiceList, ListCount>& lists();
const std::array<ChoiceControl, ControlCount>& controls();
// nullptr for a name that is no drop-down list of the record.
const ChoiceList* listFor(const QString& control);

} // namespace ChoiceLists
