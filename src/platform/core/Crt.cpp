/*
 * Parses numbers within int limits that its own code enforces; atoi and atol both go through
 * strtol in base 10, and only atof hands the text to the standard library.
 */
#include "platform/core/Crt.h"

#include <climits>
#include <cstdlib>

namespace crt {

static bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

static int DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    // Above every base strtol accepts, so any other character, the closing zero byte included,
    // ends the digit loop.
    return 99;
}

int strtol(const char* s, char** end, int base)
{
    if (end)
        *end = const_cast<char*>(s);
    if (!s || base < 0 || base == 1 || base > 36)
        return 0;
    const char* p = s;
    while (IsSpace(*p))
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Needs a real hex digit after the x: "0xg" gives 0 with *end at the x.
    if ((base == 0 || base == 16) && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && DigitValue(p[2]) < 16) {
        p += 2;
        base = 16;
    } else if (base == 0) {
        base = (p[0] == '0') ? 8 : 10;
    }
    long long value = 0;
    bool any = false;
    bool overflow = false;
    while (DigitValue(*p) < base) {
        any = true;
        if (!overflow) {
            value = value * base + DigitValue(*p);
            // One past INT_MAX is let through for "-2147483648"; after an overflow digits are
            // still read, so *end lands behind the whole number.
            if (value > (long long)INT_MAX + 1)
                overflow = true;
        }
        ++p;
    }
    if (!any)
        return 0;
    if (end)
        *end = const_cast<char*>(p);
    if (negative) {
        if (overflow || -value < INT_MIN)
            return INT_MIN;
        return int(-value);
    }
    if (overflow || value > INT_MAX)
        return INT_MAX;
    return int(value);
}

int atoi(const char* s)
{
    return strtol(s, nullptr, 10);
}

int atol(const char* s)
{
    return strtol(s, nullptr, 10);
}

double atof(const char* s)
{
    return s ? std::strtod(s, nullptr) : 0.0;
}

} // namespace crt
