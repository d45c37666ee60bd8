// What the print system (CUPS) says when it will not take a job or will hold it: whether a
// printer's queue accepts new jobs now, whether it is stopped, with the reason given for it, and
// the error of the last request that this thread handed it (the job a print hands it when it
// ends).
#pragma once

#include <QString>

// True when the queue of `strPrinter` accepts no jobs now; *pReason (may be null) then holds
// the reason the print system gives for it, empty when it gives none. False when the queue
// takes jobs, or cannot be asked (the job itself then tells).
bool QueueRefusesJobs(const QString& strPrinter, QString* pReason);

// True when the queue of `strPrinter` is stopped: it takes jobs and holds them until it is
// resumed. *pReason (may be null) then holds the reason the print system gives, empty when it
// gives none. False when the queue prints, or cannot be asked.
bool QueueIsStopped(const QString& strPrinter, QString* pReason);

// The print system's error message of the last request made from this thread; empty when that
// request succeeded.
QString LastPrintSystemError();
