#include "platform/gui/PrintSystemRefusal.h"

#include <cups/cups.h>

bool QueueRefusesJobs(const QString& strPrinter, QString* pReason)
{
    // A printer's instance ("queue/instance") shares its queue's state.
    const QByteArray queue = strPrinter.section(QLatin1Char('/'), 0, 0).toUtf8();
    if (queue.isEmpty())
        return false;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response)
        return false;
    bool refuses = false;
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
        refuses = accepting && !ippGetBoolean(accepting, 0);
    }
    if (refuses && pReason) {
        ipp_attribute_t* message = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT);
        const char* text = message ? ippGetString(message, 0, nullptr) : nullptr;
        *pReason = text ? QString::fromUtf8(text).trimmed() : QString();
    }
    ippDelete(response);
    return refuses;
}

QString LastPrintSystemError()
{
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return QString();
    const char* text = cupsLastErrorString();
    return text ? QString::fromUtf8(text).trimmed() : QString();
}
