#pragma once

#include "common/Result.h"

#include <QString>

// Homes holding many stored owners, made once and kept for later runs (they
// are large: 132 files per owner). Each lies in root/<owners>/home with the
// data folder in .local/share/Tessaro and the documents folder in
// Documents/Tessaro, as the program finds them under that HOME; the first
// owner is firstOwner(). root is $TESSARO_BENCH_OWNERS, else
// /tmp/tessaro-bench-owners.
namespace OwnerSets {

QString firstOwner();
// Makes the home when it is missing or unfinished; returns its path.
QString home(int owners);
QString dataBase(int owners);      // home + "/.local/share"
QString documentsBase(int owners); // home + "/Documents"

// Ends the run, saying why, when a step that makes a fixture failed.
void require(const Status& status);

} // namespace OwnerSets
