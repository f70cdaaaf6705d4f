#pragma once

// The desktop's wait cursor while a writer waits for another running copy
// of the program to finish writing (up to WriterLock::waitMs()): without it
// the window just stops answering.
namespace WaitCursor {

// Installs the WriterLock wait observer; once, at the program's start.
void install();

} // namespace WaitCursor
