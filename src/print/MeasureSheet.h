// The measurement sheet of a borderless registration: diagonals, reference lines, main and
// vernier scales, the cut line and the registration's data, drawn past the paper edges so that
// what the printer cuts off shows where its borderless print really lands. Plain values in, a
// device context out; the page view fills the values from the document.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CDC;

namespace measuresheet {

// Classes of the registrable papers: 1 the large sizes, 2 ハガキ / ２Ｌ版 / ＫＧ版, 3 Ｌ版 and
// 名刺単票 (two pages).
int PaperClassOf(int nPaperIndex);
// Pages the sheet takes: 2 for class 3, else 1.
int PageCountOf(int nPaperIndex);
// "YY/MM/DD hh:mm:ss" from the record's date (YYMMDD) and time (hhmmss) items.
CString FormatStamp(const CString& strDate, const CString& strTime);

struct SheetPage {
    int paperIndex = 4;     // borderless paper index (digits 6-7 of the paper code)
    int width = 0;          // one sheet in device units
    int height = 0;
    int x0 = 0, y0 = 0;     // device origin of the poster page being printed
    int page = 1;           // 1 the top-left sheet, 2 the sheet right of it
    int scale = 1000;       // device units per 1000 view pixels
    int screenDpi = 96;
    CString date, printer, paperName, quality, overflow;
};

// Draws one page of the sheet.
void Draw(CDC* pDC, const SheetPage& in);

} // namespace measuresheet
