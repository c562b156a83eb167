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

PhoneNumberUtil* util()
{
    static std::once_flag quiet;
    PhoneNumberUtil* u = PhoneNumberUtil::GetInstance();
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
    for (const char* name : {"LC_ALL", "LC_TELEPHONE", "LANG"}) {
        const char* value = std::getenv(name);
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
        for (char& c : region) {
            c = char(std::toupper(static_cast<unsigned char>(c)));
        }
        return knownRegion(region) ? region : std::string();
    }
    return std::string();
}

bool knownRegion(const std::string& region)
{
    static const std::set<std::string> regions = [] {
        std::set<std::string> all;
        util()->GetSupportedRegions(&all);
        return all;
    }();
    return region.empty() || region == "ZZ" || regions.count(region) > 0;
}

NumberKeys::NumberKeys(std::string region) : m_region(std::move(region)) {}

void NumberKeys::setRegion(const std::string& region)
{
    if (region != m_region) {
        m_region = region;
        m_cache.clear();
    }
}

std::string NumberKeys::keyOf(const std::string& number)
{
    const auto found = m_cache.find(number);
    if (found != m_cache.end()) {
        return found->second;
    }
    PhoneNumberUtil* u = util();
    PhoneNumber parsed;
    std::string key;
    // "ZZ" is the library's unknown region: only numbers with a country code parse.
    const std::string region = m_region.empty() ? std::string("ZZ") : m_region;
    if (!number.empty() && u->Parse(number, region, &parsed) == PhoneNumberUtil::NO_PARSING_ERROR) {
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
