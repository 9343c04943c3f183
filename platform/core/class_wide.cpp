/*
 * Keeps a registry of non-owning pointers to live entries. Constructors add to it and destructors
 * remove from it, while ClassWideState walks it in registration order to empty entries or name the
 * filled ones.
 */
#include "platform/core/class_wide.h"

#include <algorithm>

namespace engine {

namespace {
// Filled from static initialisers: made on first use, so it outlives every entry.
std::vector<ClassWideEntry*>& Entries() {
    static std::vector<ClassWideEntry*> entries;
    return entries;
}
}  // namespace

ClassWideEntry::ClassWideEntry(const char* name) : entryName(name) { Entries().push_back(this); }

ClassWideEntry::~ClassWideEntry() {
    std::vector<ClassWideEntry*>& entries = Entries();
    entries.erase(std::remove(entries.begin(), entries.end(), this), entries.end());
}

void ClassWideState::Clear() {
    // EmptyEntry must not create or destroy an entry, as that would invalidate this loop's
    // iterators.
    for (ClassWideEntry* entry : Entries()) entry->EmptyEntry();
}

std::vector<std::string> ClassWideState::Holding() {
    std::vector<std::string> names;
    for (const ClassWideEntry* entry : Entries())
        if (!entry->EntryEmpty()) names.emplace_back(entry->entryName);
    return names;
}

}  // namespace engine
