// The card grid of a card sheet while it is edited: columns and rows, one card size, the gaps
// between cards and the four paper margins, all in 0.1 mm; the arithmetic that keeps it inside
// the paper (entry, field edits with their links, the spin ranges, refitting to a new paper, the
// remainder at OK) and its conversion to document units.
#pragma once

#include "platform/core/CString.h"

struct CardGrid {
    int nColumns = 1;
    int nRows = 1;
    int iCardWidth = 0;
    int iCardHeight = 0;
    int iColumnGap = 0;
    int iRowGap = 0;
    int iMarginTop = 0;
    int iMarginBottom = 0;
    int iMarginLeft = 0;
    int iMarginRight = 0;
    int iKeptColumnGap = 0;   // the gap the user chose, back when a count returns from 1
    int iKeptRowGap = 0;
};

// The link check boxes of the card page.
struct CardLinks {
    bool bCountsResizeCards = true;   // count group "寸法も連動して変更"
    bool bCardsSetCounts = false;     // count group "枚数も連動して変更"
    bool bGapsResizeCards = false;    // gap group "寸法も連動して変更"
    bool bMarginsResizeCards = false; // margin group "寸法も連動して変更"
};

constexpr int kSmallestCard = 26;     // 2.6 mm
constexpr int kMostCards = 99;

// Field numbers of the card page.
enum CardField {
    kCardColumns = 1, kCardRows, kCardWidth, kCardHeight, kCardColumnGap, kCardRowGap,
    kCardTop, kCardBottom, kCardLeft, kCardRight
};

// Entry: the gaps derived again from the paper (nWidth, nLength in 0.1 mm) and kept; with one
// column (row) the gap is 0 and the space left is remainder.
void DeriveCardGaps(CardGrid* pGrid, int nWidth, int nLength);
// nType 2: paper minus what the grid uses along nAxis (1 across, 2 down); nType 1 classifies it:
// 0 exact, 1 smaller than count - 1 (negative included), 2 otherwise; -1 for other types and axes.
int CardRemainder(const CardGrid& grid, int nType, int nAxis, int nWidth, int nLength);
// A field edit with its links; afterwards the cards are at least 2.6 mm and, as far as the
// counts and the card size can give way, nothing overfills the paper.
void EditCardField(CardGrid* pGrid, int nField, int nValue, const CardLinks& links, int nWidth, int nLength);
// The range a field's spin and keypad allow.
void CardFieldRange(const CardGrid& grid, int nField, const CardLinks& links, int nWidth, int nLength, int* pMin,
                    int* pMax);
// A new paper: cards refitted keeping margins and gaps; gaps repaired for two or more columns.
void RefitCardsToPaper(CardGrid* pGrid, int nWidth, int nLength);
// "間隔・余白クリア": gaps, kept gaps and margins 0.
void ClearCardGapsAndMargins(CardGrid* pGrid);

// What OK does with the remainders.
enum class CardOkAction { Accept, Refuse, AskMargins, AskGaps };
struct CardOkPlan {
    CardOkAction action = CardOkAction::Accept;
    CString strText;          // the question or the refusal
};
// The texts name the directions and sides as the dialog presents them (bLandscape: the sheet
// turned, the grid kept in portrait terms).
CardOkPlan PlanCardOk(const CardGrid& grid, bool bFineAdjust, bool bFineAdjustPreset, int nWidth, int nLength,
                      bool bLandscape = false);
// The remainders into the margins: half to the left (top), the rest to the right (bottom).
void RemainderToMargins(CardGrid* pGrid, int nWidth, int nLength);

// The remainder label of the page, and the fine-adjustment check's caption and enabling.
struct CardRemainderDisplay {
    CString strLabel;
    CString strFineCaption;
    bool bFineEnabled = false;
};
CardRemainderDisplay DescribeCardRemainder(const CardGrid& grid, bool bLandscape, int nWidth, int nLength);

// The grid in document units (1/600 inch), converted once from 0.1 mm and rounded half away
// from zero; where the rounding of the parts would overfill the paper (nPaperWidth, nPaperLength
// in document units) the card gives up the excess.
struct CardGridDoc {
    int nCols, nRows, iCardWidth, iCardLength, iCardLeft, iCardTop, iCardRight, iCardBottom;
};
CardGridDoc CardGridToDocUnits(const CardGrid& grid, int nPaperWidth, int nPaperLength);
// From document units, the gaps derived from the paper.
CardGrid CardGridFromDocUnits(const CardGridDoc& doc, int nWidth, int nLength);
// 0.1 mm <-> document units, half away from zero.
int TenthsMmToDocUnits(int nValue);
int DocUnitsToTenthsMmRounded(int nValue);
