#pragma once

class TFormHlavni;
class TFormStart;

// The new-owner command shows the main window; this link puts the window
// into the add mode right after it, so the record controls are empty and
// enabled for typing.
namespace AddModeLink {
void connect(TFormStart& start, TFormHlavni& main);
}
