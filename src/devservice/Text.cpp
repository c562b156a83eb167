/*
 * Converts text between UTF-8 strings and UTF-16 units, and packs UTF-16 into fixed-size fields.
 * The decoder reads one sequence at a time and hands each valid code point to appendUtf16;
 * fieldToUtf8 goes the other way, joins surrogate pairs and hands code points to appendUtf8.
 * Malformed input in either direction yields U+FFFD and the loop goes on.
 */
#include "Text.h"

#include <cstdint>
#include <cstring>

namespace devservice {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Relies on its caller for a code point that is no surrogate. U+20AC takes the three-byte branch
// and gives E2 82 AC.
void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string &out, char32_t c)
{
    if (c < 0x10000) {
        out += char16_t(c);
    } else {
        // U+1F600 leaves 0xF600 here: the upper bits give D83D, the low ten bits DE00.
        c -= 0x10000;
        out += char16_t(0xD800 | (c >> 10));
        out += char16_t(0xDC00 | (c & 0x3FF));
    }
}

bool isHighSurrogate(char16_t u)
{
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u)
{
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

std::u16string utf8ToUtf16(const std::string &text)
{
    std::u16string out;
    // One reservation is enough: no sequence yields more units than it has bytes.
    out.reserve(text.size());
    const auto *s = reinterpret_cast<const unsigned char *>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        int extra = 0;
        char32_t c = 0;
        // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
        // refused as overlong.
        char32_t min = 0;
        if (b < 0x80) {
            out += char16_t(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, min = 0x10000;
        } else {
            // A continuation byte without a lead, or F8 to FF.
            out += char16_t(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= n || (s[j] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (s[j] & 0x3F);
        }
        if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += char16_t(kReplacement);
            i = j; // resume at the first byte that did not belong to the sequence
            continue;
        }
        appendUtf16(out, c);
        i = j;
    }
    return out;
}

void fillField(char16_t *field, std::size_t units, const std::u16string &text)
{
    // Clearing the whole field supplies the terminator for shorter text and leaves nothing of the
    // old content behind it.
    std::memset(field, 0, units * sizeof(char16_t));
    std::size_t n = text.size() < units ? text.size() : units;
    if (n == units && n < text.size() && isHighSurrogate(text[n - 1])) {
        --n; // half a pair is worse than a shorter text
    }
    std::memcpy(field, text.data(), n * sizeof(char16_t));
}

std::string fieldToUtf8(const char16_t *field, std::size_t units)
{
    std::string out;
    for (std::size_t i = 0; i < units && field[i] != 0; ++i) {
        const char16_t u = field[i];
        if (isHighSurrogate(u) && i + 1 < units && isLowSurrogate(field[i + 1])) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (field[i + 1] - 0xDC00));
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

} // namespace devservice
