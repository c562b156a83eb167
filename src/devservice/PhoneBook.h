// The phone book in memory, for looking up the name of every call of a long history: all texts
// in one buffer, the entries in one array in the order of their keys and numbers, and an
// open-addressed table from a key to its first entry. Filled once, in that order, then only
// read; a change to the phone book drops it and fills it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace devservice {

class PhoneBook
{
public:
    // Entries come in the order of their keys, and a key's entries in the order of their
    // numbers (as bytes, the order of SQLite's text comparison).
    void add(std::string_view key, std::string_view number, std::string_view name);
    // After the last add: makes the table the look-ups use.
    void index();
    void clear();

    // The name for a call with this key and number: of the key's entries, the one written
    // exactly as the number, else the first by number. False when the key has none.
    bool nameFor(std::string_view key, std::string_view number, std::string_view *name) const;

private:
    struct Entry
    {
        std::size_t at = 0; // key, number and name, one after the other in m_text
        uint32_t keySize = 0;
        uint32_t numberSize = 0;
        uint32_t nameSize = 0;
    };
    std::string_view keyOf(const Entry &entry) const;
    std::string_view numberOf(const Entry &entry) const;
    std::string_view nameOf(const Entry &entry) const;

    std::string m_text;
    std::vector<Entry> m_entries;
    // The index of a key's first entry plus one in a slot of its own; 0 marks a free slot.
    std::vector<uint32_t> m_slots;
};

} // namespace devservice
