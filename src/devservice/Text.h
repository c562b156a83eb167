// UTF-8 <-> UTF-16 conversion for the record's fixed-size text fields.
#pragma once

#include <cstddef>
#include <string>

namespace devservice {

// Invalid UTF-8 becomes U+FFFD, so a bad byte never shifts or drops the rest of the text.
std::u16string utf8ToUtf16(const std::string &text);

// Fills a field of `units` code units: the text with a terminator when it fits, otherwise
// the first `units` units without one. A surrogate pair is never split at the cut.
void fillField(char16_t *field, std::size_t units, const std::u16string &text);

// Reads a field that ends at its terminator or at its size, whichever comes first.
std::string fieldToUtf8(const char16_t *field, std::size_t units);

} // namespace devservice
