#pragma once

namespace detect {

// Adds the group's and others' write bits to the process's umask, keeping
// every bit it already masks: nothing the utility creates (its hardware
// list, what Qt writes for it) is writable by others, even when it was
// started under umask 000. Called first thing in main.
void withholdWriteFromOthers();

} // namespace detect
