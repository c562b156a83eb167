/*
 * Keeps key, number and name back to back in one text buffer, with entries that hold only an
 * offset and three lengths. The calls have an order: add for each entry, index once after the
 * last, then nameFor. Both index and nameFor rely on entries of equal key being neighbours, which
 * add neither checks nor arranges. A name handed out is a view into the buffer, so it is valid
 * only until the next add or clear.
 */
#include "PhoneBook.h"

#include <functional>

namespace devservice {

namespace {

std::size_t hashOf(std::string_view key)
{
    return std::hash<std::string_view>()(key);
}

} // namespace

void PhoneBook::add(std::string_view key, std::string_view number, std::string_view name)
{
    Entry entry;
    entry.at = m_text.size();
    entry.keySize = uint32_t(key.size());
    entry.numberSize = uint32_t(number.size());
    entry.nameSize = uint32_t(name.size());
    m_text.append(key).append(number).append(name);
    m_entries.push_back(entry);
}

void PhoneBook::index()
{
    // At most half the slots taken keeps a look-up's probe short. A slot's 32-bit index is
    // enough: four billion entries would take 96 GiB before their texts.
    std::size_t slots = 16;
    // Slots stay a power of two so that the mask can replace a modulo: 9 entries need 18 slots and
    // get 32, with mask 31.
    while (slots < 2 * m_entries.size()) {
        slots *= 2;
    }
    m_slots.assign(slots, 0);
    const std::size_t mask = slots - 1;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const std::string_view key = keyOf(m_entries[i]);
        // Comparing with the previous entry alone is enough only because equal keys are adjacent.
        if (i > 0 && keyOf(m_entries[i - 1]) == key) {
            continue; // the slot names the key's first entry only
        }
        std::size_t slot = hashOf(key) & mask;
        while (m_slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        m_slots[slot] = uint32_t(i + 1);
    }
}

void PhoneBook::clear()
{
    m_text = {};
    m_entries = {};
    m_slots = {};
}

bool PhoneBook::nameFor(std::string_view key, std::string_view number, std::string_view *name) const
{
    // Before index, or after clear, there is no table; the mask would wrap around and the probe
    // would read outside it.
    if (m_slots.empty()) {
        return false;
    }
    const std::size_t mask = m_slots.size() - 1;
    // Ends even for an unknown key, since index leaves at least half the slots free.
    for (std::size_t slot = hashOf(key) & mask; m_slots[slot] != 0; slot = (slot + 1) & mask) {
        std::size_t first = m_slots[slot] - 1;
        if (keyOf(m_entries[first]) != key) {
            continue;
        }
        // Without an exact match, first still names the key's lowest number.
        for (std::size_t i = first; i < m_entries.size() && keyOf(m_entries[i]) == key; ++i) {
            if (numberOf(m_entries[i]) == number) {
                first = i;
                break;
            }
        }
        *name = nameOf(m_entries[first]);
        return true;
    }
    return false;
}

std::string_view PhoneBook::keyOf(const Entry &entry) const
{
    return std::string_view(m_text.data() + entry.at, entry.keySize);
}

std::string_view PhoneBook::numberOf(const Entry &entry) const
{
    return std::string_view(m_text.data() + entry.at + entry.keySize, entry.numberSize);
}

std::string_view PhoneBook::nameOf(const Entry &entry) const
{
    return std::string_view(m_text.data() + entry.at + entry.keySize + entry.numberSize,
                            entry.nameSize);
}

} // namespace devservice
