// The split settings of a simple merge frame as data: digit 1 = 9, digits 2-4 characters per
// piece, digit 5 split mode (2 by characters, 3 linked, 7 by lines, 8 linked), digits 6-8 lines.
#pragma once

#include "platform/core/Types.h"

class SimpleMergeCode {
public:
    // Keypad ranges of the setup screen.
    static constexpr int kMaxCharsPerPiece = 200;
    static constexpr int kMaxLinesPerRecord = 50;

    // Splits by characters (mode 2 or 3) rather than by lines.
    static BOOL IsSplitByWidth(int nCode);
    // The frame's line length follows the split (mode 3 or 8).
    static BOOL IsLinked(int nCode);
    // A frame made a simple merge frame: digit 1 := 9 (a negative code counts 0); a code never
    // set up gets 2 characters, 1 line and mode 2 for a one-line text, else 7.
    static int Chosen(int nCode, int nTextLines);
    // 行ごとに分割: mode 7 (8 when linked); lines per record 1 when unset.
    static int SplitByLines(int nCode);
    // 文字数で分割: mode 2 (3 when it was 8).
    static int SplitByChars(int nCode);
    // Characters per piece (bLines FALSE) or lines per record, kept within 1 .. 999.
    static int WithSplitValue(int nCode, BOOL bLines, int nValue);
    // Smallest lines per record the keypad offers: ceil(lines * cells / 100), at least 1.
    static int MinLinesPerRecord(int nCode, int nCells);
};
