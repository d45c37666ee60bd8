// Number conversions with the behaviour of the Windows C runtime: 32-bit long, results that
// overflow saturate at the int range, no digits give 0.
#pragma once

namespace crt {

int atoi(const char* s);
int atol(const char* s);
// base 0 (auto: 0x.. hex, 0.. octal) or 2-36; *end is s when no digits were read.
int strtol(const char* s, char** end, int base);
double atof(const char* s);

} // namespace crt
