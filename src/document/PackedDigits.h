// Packed decimal words: several small settings kept as decimal digits of one int.
// Digit 1 is the units digit; a field is the run of digits nFrom..nTo read as one number.
#pragma once

// Digits nFrom..nTo of nValue. With nTo of 10 or more everything above digit nFrom - 1.
int GetDigits(int nFrom, int nTo, int nValue);
// nValue with digits nFrom..nTo replaced by nDigits (note the order: the upper digit first).
// nDigits is not range-checked: a wider value carries into the digits above the field.
int SetDigits(int nValue, int nDigits, int nTo, int nFrom);
