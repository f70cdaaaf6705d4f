#pragma once

#include <span>

enum class TextProperty {
    Caption, // button/label/check box text, window or group box title, tab text, menu or action text
    Hint,    // tool tip and status tip
    Held,    // not put on a control: kept for the window's handlers
};

// One translatable text of a window: where it is read and where it goes.
struct TextEntry {
    const char* section;
    const char* key;
    const char* czech;   // built-in default (UTF-8)
    const char* control; // objectName; "" for the window itself
    TextProperty property;
};

using TextTable = std::span<const TextEntry>;
