#pragma once

class TFormHlavni;
class TFormStart;

// Puts the main window into the mode for adding a new owner: every record
// control empty, enabled and at its default; then hides the start window.
namespace NewOwner {
void prepare(TFormStart& start, TFormHlavni& main);
}
