/*
 * Each Registration appends to one function-local list. tables() walks that list in registration
 * order: it calls each plain table function and pairs the result with its name, and it asks each
 * Source for its own tables in that language.
 */
#include "common/TextTableRegistry.h"

namespace TextTableRegistry {

namespace {

struct Registered {
    const char* name;
    TextTable (*table)();
    Source source;
};

// Built on first use: registrations run during static initialisation, in
// no fixed order.
std::vector<Registered>& registry() {
    static std::vector<Registered> entries;
    return entries;
}

} // namespace

Registration::Registration(const char* name, TextTable (*table)()) {
    registry().push_back({name, table, nullptr});
}

Registration::Registration(Source source) {
    registry().push_back({nullptr, nullptr, source});
}

QList<Table> tables(Language language) {
    QList<Table> all;
    for (const Registered& entry : registry()) {
        // A Source entry has its name and table null, and a table entry has its source null, so
        // exactly one of them is set.
        if (entry.source) {
            all.append(entry.source(language));
        } else {
            const TextTable table = entry.table();
            // The entries are copied into the Table, so the result does not depend on the span
            // that was returned.
            all.append({QString::fromLatin1(entry.name), std::vector<TextEntry>(table.begin(), table.end())});
        }
    }
    return all;
}

} // namespace TextTableRegistry
