#include "NumberKeys.h"

#include <phonenumbers/logger.h>
#include <phonenumbers/phonenumberutil.h>

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <set>

namespace devservice {

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

PhoneNumberUtil *util()
{
    static std::once_flag quiet;
    PhoneNumberUtil *u = PhoneNumberUtil::GetInstance();
    // The library reports unparsable input on stderr; an unreadable number is an ordinary
    // answer here (it is compared as text).
    std::call_once(quiet, [u] { u->SetLogger(new i18n::phonenumbers::NullLogger); });
    return u;
}

// A cache that grows with the history is fine; one that grows without bound on a long run of
// new numbers is not.
constexpr std::size_t kCacheLimit = 200000;

} // namespace

std::string localeRegion()
{
    for (const char *name : {"LC_ALL", "LC_TELEPHONE", "LANG"}) {
        const char *value = std::getenv(name);
        if (!value || !*value) {
            continue;
        }
        // language[_TERRITORY][.codeset][@modifier]
        std::string locale(value);
        const std::size_t cut = locale.find_first_of(".@");
        if (cut != std::string::npos) {
            locale.resize(cut);
        }
        const std::size_t underscore = locale.find('_');
        if (underscore == std::string::npos || locale.size() - underscore != 3) {
            return std::string();
        }
        std::string region = locale.substr(underscore + 1);
        for (char &c : region) {
            c = char(std::toupper(static_cast<unsigned char>(c)));
        }
        return knownRegion(region) ? region : std::string();
    }
    return std::string();
}

bool knownRegion(const std::string &region)
{
    static const std::set<std::string> regions = [] {
        std::set<std::string> all;
        util()->GetSupportedRegions(&all);
        return all;
    }();
    return region.empty() || region == "ZZ" || regions.count(region) > 0;
}

NumberKeys::NumberKeys(std::string region)
    : m_region(std::move(region))
{}

void NumberKeys::setRegion(const std::string &region)
{
    if (region != m_region) {
        m_region = region;
        m_cache.clear();
    }
}

// The international form of a number already written in it ("+49 30 1234567",
// "+1-555-0188"), without the library's parser: its regular expressions cost tens of
// microseconds a number, which a history of 100,000 calls would pay on every bulk insert.
// Answers an empty text whenever the parser might read the number differently (a national
// prefix after the country code, an unknown country code, letters), so the parser decides.
// Some numbering plans rewrite numbers after the country code (Mexico's former mobile 1,
// Madagascar, San Marino): for those the parser keeps the word. Found per calling code on
// its first use, by comparing samples of each leading digit and length with the parser.
bool plainFormIsTheLibrarys(PhoneNumberUtil *u, int code)
{
    static std::mutex mutex;
    static std::unordered_map<int, bool> known;
    std::lock_guard<std::mutex> lock(mutex);
    const auto found = known.find(code);
    if (found != known.end()) {
        return found->second;
    }
    bool same = true;
    const std::string country = std::to_string(code);
    for (char lead = '1'; same && lead <= '9'; ++lead) {
        for (std::size_t length = 4; same && length <= 13; ++length) {
            std::string national(1, lead);
            for (std::size_t i = 1; i < length; ++i) {
                national += char('0' + (i * 7 + std::size_t(lead)) % 10);
            }
            PhoneNumber parsed;
            std::string key;
            if (u->Parse("+" + country + national, "ZZ", &parsed)
                == PhoneNumberUtil::NO_PARSING_ERROR) {
                u->Format(parsed, PhoneNumberUtil::E164, &key);
            }
            same = key == "+" + country + national;
        }
    }
    known.emplace(code, same);
    return same;
}

std::string plainInternationalForm(PhoneNumberUtil *u, const std::string &number)
{
    std::string digits;
    bool plus = false;
    for (const char c : number) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == '+' && !plus && digits.empty()) {
            plus = true;
        } else if (c != ' ' && c != '-' && c != '.' && c != '(' && c != ')' && c != '/') {
            return std::string();
        }
    }
    if (!plus || digits.size() < 4 || digits.size() > 17) {
        return std::string();
    }
    for (std::size_t length = 1; length <= 3; ++length) {
        const int code = std::atoi(digits.substr(0, length).c_str());
        std::string region;
        u->GetRegionCodeForCountryCode(code, &region);
        if (region == "ZZ" || region == "001") {
            continue; // calling codes are prefix-free: at most one length names a country
        }
        const std::string national = digits.substr(length);
        std::string prefix;
        u->GetNddPrefixForRegion(region, true, &prefix);
        if (national.size() < 2 || national[0] == '0'
            || (!prefix.empty() && national.compare(0, prefix.size(), prefix) == 0)) {
            return std::string();
        }
        return plainFormIsTheLibrarys(u, code) ? "+" + digits : std::string();
    }
    return std::string();
}

std::string NumberKeys::keyOf(const std::string &number)
{
    const auto found = m_cache.find(number);
    if (found != m_cache.end()) {
        return found->second;
    }
    PhoneNumberUtil *u = util();
    PhoneNumber parsed;
    std::string key = plainInternationalForm(u, number);
    // "ZZ" is the library's unknown region: only numbers with a country code parse.
    const std::string region = m_region.empty() ? std::string("ZZ") : m_region;
    if (key.empty() && !number.empty()
        && u->Parse(number, region, &parsed) == PhoneNumberUtil::NO_PARSING_ERROR) {
        u->Format(parsed, PhoneNumberUtil::E164, &key);
    }
    if (key.empty()) {
        key = "=" + number; // an international form always starts with '+'
    }
    if (m_cache.size() >= kCacheLimit) {
        m_cache.clear();
    }
    m_cache.emplace(number, key);
    return key;
}

} // namespace devservice
