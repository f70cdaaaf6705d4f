#pragma once

// A key held down repeats into whichever window has the focus by then: an
// Enter that pressed a button opening another window would go on working
// there, moving the cursor on from where that window put it or pressing
// its buttons. Once installed on the application, a key's repeats reach
// only the window its press went to.
namespace KeyRepeatFilter {
// Installs the filter once; later calls do nothing.
void install();
} // namespace KeyRepeatFilter
