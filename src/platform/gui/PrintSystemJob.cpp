/*
 * Rebuilds the option pairs as CUPS option records, sends the file to the queue and, on failure,
 * fetches the reason from the last CUPS error.
 */
#include "platform/gui/PrintSystemJob.h"

#include "platform/gui/PrintSystemRefusal.h"

#include <QFile>

#include <cups/cups.h>

bool SubmitPdfJob(const QString& printer, const QString& file, const QString& title, const PrintSystemOptions& options,
                  QString* pError)
{
    // The records only point into the byte arrays of `options`, so those must outlive the
    // cupsPrintFile call.
    std::vector<cups_option_t> list;
    list.reserve(options.size());
    for (const auto& [name, value] : options)
        list.push_back(cups_option_t{const_cast<char*>(name.constData()), const_cast<char*>(value.constData())});
    const QByteArray queue = printer.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const int job = cupsPrintFile(queue.constData(), QFile::encodeName(file).constData(), title.toLocal8Bit().constData(),
                                  int(list.size()), list.empty() ? nullptr : list.data());
    // CUPS returns 0 for a failed job.
    if (job > 0)
        return true;
    if (pError)
        *pError = LastPrintSystemError();
    return false;
}
