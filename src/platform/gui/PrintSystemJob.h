// A PDF file handed to the print system (CUPS) as a job, with the options of the job.
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

using PrintSystemOptions = std::vector<std::pair<QByteArray, QByteArray>>;

// Queues the PDF at `file` on the printer's queue (a printer's instance "queue/instance" prints
// on its queue) under `title`; true when the print system took it. Where it did not, *pError
// (may be null) holds what the print system said, empty when it said nothing.
bool SubmitPdfJob(const QString& printer, const QString& file, const QString& title, const PrintSystemOptions& options,
                  QString* pError);
