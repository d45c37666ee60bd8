// Undo and redo: each step of one history is applied part by part and its inverse becomes a
// step of the other history.
#include "document/DravinelDoc.h"

void CDravinelDoc::Undo()
{
}

void CDravinelDoc::Redo()
{
}

CString CDravinelDoc::ApplyPropertyUndo(CString strPart, int nIndex)
{
    return strPart.Left(8);
}

CString CDravinelDoc::ApplyDocumentUndo(CString strPart)
{
    return CString();
}
