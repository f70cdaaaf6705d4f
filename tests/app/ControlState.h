#pragma once

#include <QString>

class TFormHlavni;

// One control of the main window as a short text, for tables of expected
// states. Memos: their text, "|" between lines, "hidden:" first when
// hidden. Drop-down lists: "count:index:text", a run of n dashes written
// "-xn". Check boxes and radio buttons: "x" or ".". The date picker: its
// ISO date. Build-date buttons: "shown" or "hidden"; other buttons: "bold"
// or "plain". Two pseudo controls: "caption" (the window caption) and
// "images" (the names of the visible status images, comma-separated).
QString controlState(TFormHlavni& window, const QString& name);
