// Keys that let a call's number find its phone book entry the way phone books match numbers:
// "+1 555 0188", "+15550188" and, in the United States, "555-0188" all name the same party.
#pragma once

#include <string>
#include <unordered_map>

namespace devservice {

// The region of the user's locale (LC_ALL, LC_TELEPHONE, then LANG: "de_DE.UTF-8" gives
// "DE"), or an empty text when the locale names none.
std::string localeRegion();

// True for a region the number library knows ("DE", "US"); the empty text and "ZZ" (the
// library's unknown region) are accepted too and mean that numbers without a country code
// are compared as text.
bool knownRegion(const std::string &region);

class NumberKeys
{
public:
    explicit NumberKeys(std::string region = std::string());

    const std::string &region() const { return m_region; }
    void setRegion(const std::string &region);

    // The international form of number ("+15550188") when it can be read as a phone number,
    // numbers without a country code being read as the region's; otherwise the text itself,
    // marked so that it never equals an international form.
    std::string keyOf(const std::string &number);

private:
    std::string m_region;
    std::unordered_map<std::string, std::string> m_cache;
};

} // namespace devservice
