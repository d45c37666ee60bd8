// Codes of joined sheets and label tapes as the size and layout dialog edits them: the joined-
// sheet paper code, the overlap halves a seam shows, and the label-tape code of a maker.
#pragma once

// ---- Joined sheets ----
// Paper index (digits 6-7), joined-sheet mark (digit 5), sheets across (3-4) and down (1-2);
// counts are kept within 1..99.
int JoinedSheetCode(int nPaperIndex, int nAcross, int nDown);
// The joined-sheet code a document not yet on joined sheets starts from: one sheet of its own
// paper (the user size is index 9; a paper the borderless table lacks becomes Ａ４).
int PosterStartCode(int nPaperCode);
// The overlap of one side of a seam (0.01 mm) along nAxis (1 across: digits 2-5, 2 down: 6-9);
// the code stores both sides' total.
int OverlapHalf(int nOverlapCode, int nAxis);
// The code with one side's overlap set (0..4999; the total is stored).
int SetOverlapHalf(int nOverlapCode, int nAxis, int nHalf);
// Digit 1 (seams overlapped) and digit 10 (add the printer's unprintable lengths).
int SetOverlapPrinting(int nOverlapCode, bool bOn);
int SetOverlapAddsUnprintable(int nOverlapCode, bool bOn);

// ---- Label tapes ----
constexpr int kDefaultLabelTapeCode = 200100260;
// A code that is not a label-tape code (digit 9 is not 2) becomes the default tape.
int LabelTapeCodeOf(int nPaperCode);
// The maker of a tape code (digits 6-8) and the code for another maker: its first tape
// (260 maker 1, 261 maker 2, 259 maker 3) in digits 1-4. The same maker keeps the code.
int LabelTapeMaker(int nTapeCode);
int LabelTapeCodeForMaker(int nTapeCode, int nMaker);
// The tape width shown, rounded to whole millimetres (0.1 mm), except the 3.5 mm tape.
int ShownTapeWidth(int nWidth);
