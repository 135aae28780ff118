#include "platform/util/DecimalNumber.h"

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace sluice {

namespace {

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// The C library's reader in the "C" locale, made once: its decimal point is always '.'.
locale_t ClassicLocale() {
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return classic;
}

}  // namespace

std::optional<float> ParseDecimalFloat(std::string_view text) {
    // The grammar first, so that the C library's wider one (spaces, '+', hexadecimal, "inf")
    // never decides.
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    bool digits = false, nonZero = false;
    for (; i < text.size() && Digit(text[i]); ++i) digits = true, nonZero |= text[i] != '0';
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && Digit(text[i]); ++i) digits = true, nonZero |= text[i] != '0';
    if (!digits) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (i == text.size() || !Digit(text[i])) return std::nullopt;
        while (i < text.size() && Digit(text[i])) ++i;
    }
    if (i != text.size()) return std::nullopt;

    const locale_t classic = ClassicLocale();
    if (classic == static_cast<locale_t>(0)) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    // Correctly rounded in glibc, bionic and musl; errno is not looked at, since some set
    // ERANGE for every subnormal result.
    const float value = strtof_l(copy.c_str(), &end, classic);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;  // too large
    if (value == 0 && nonZero) return std::nullopt;  // too small
    return value;
}

}  // namespace sluice
