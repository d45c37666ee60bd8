#include "document/PackedDigits.h"

namespace {

// 10^n as a 64-bit value, so that 10^10 does not overflow; n below 0 counts as 0.
long long Power10(int n)
{
    long long p = 1;
    for (int i = 0; i < n && i < 18; ++i)
        p *= 10;
    return p;
}

} // namespace

int GetDigits(int nFrom, int nTo, int nValue)
{
    long long v = nValue;
    if (nTo < 10)
        v %= Power10(nTo);
    return int(v / Power10(nFrom - 1));
}

int SetDigits(int nValue, int nDigits, int nTo, int nFrom)
{
    const long long v = nValue;
    const long long low = Power10(nFrom - 1);
    const long long upperMod = nTo < 10 ? v % Power10(nTo) : v;
    const long long result = v - upperMod + v % low + (long long)nDigits * low;
    return int(result);
}
