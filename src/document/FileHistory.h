// The file history "luporieki.lrf" in the settings folder: one document path per line, the
// newest first, each path once. Read and rewritten on every change.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"

#include <QByteArray>

// nMode 1 reads the history into *pList (1 when there is no history file); 2 adds strPath at
// the top; 3 removes strPath; 4 clears the history. 0, or 2 when the file could not be
// written (after its message). A history file that exists but cannot be read is never
// written over by an addition or a removal. A path holding CR or LF is never added (the file
// is line-based); the history then stays as it is.
int UpdateFileHistory(int nMode, CString strPath, CStringArray* pList);
// The history file's entries from its bytes: one path a line (CR LF or LF), empty lines
// skipped. The file reader reads the file and comes here.
CStringArray ParseFileHistory(const QByteArray& data);
// The history file's bytes for the entries, each ended by CR LF.
QByteArray FormatFileHistory(const CStringArray& entries);
// The entries after a change: nMode 2 puts strPath first (each path once, at most nLength
// entries), 3 removes strPath, 4 removes all.
void ChangeFileHistory(int nMode, const CString& strPath, int nLength, CStringArray* pEntries);
// The history length: digits 1-3 of the option word "op_2".
int FileHistoryLength(int iOptions2);
// The list dialog's 全削除: asks, and clears the history on Yes. TRUE when it was cleared.
BOOL ConfirmClearFileHistory();
