#pragma once

#include "common/Language.h"
#include "common/TextTable.h"

#include <QList>
#include <QString>
#include <vector>

// Every text table of the program, registered in the file that defines it,
// so that one test checks the shipped language files against all of them.
namespace TextTableRegistry {

// One table as the program reads it in one language.
struct Table {
    QString name;
    std::vector<TextEntry> entries;
};

// Tables whose keys depend on the language, or that come in several
// copies, are given by a function of the language.
using Source = QList<Table> (*)(Language language);

// A namespace-scope object of this type registers a table at start-up.
class Registration {
public:
    Registration(const char* name, TextTable (*table)());
    explicit Registration(Source source);
};

// Every registered table as the program reads it in this language. A
// program sees the tables of the object files it links.
QList<Table> tables(Language language);

} // namespace TextTableRegistry
