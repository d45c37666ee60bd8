/*
 * Asks the local print system for a queue's state over IPP and reduces the answer to refusing or
 * stopped. Both questions share one request helper, and both need an actual answer before they say
 * yes. The error text comes from the last CUPS request, so it must be read before a state query
 * replaces it.
 */
#include "platform/gui/PrintSystemRefusal.h"

#include <cups/cups.h>

namespace {

// What the queue's printer attributes say; known is false when the print system gave no answer.
struct QueueState {
    // The defaults describe a working queue that has not been asked yet.
    bool known = false;
    bool accepting = true;
    bool stopped = false;
    QString message;
};

QueueState AskQueue(const QString& strPrinter)
{
    QueueState state;
    // A printer's instance ("queue/instance") shares its queue's state.
    const QByteArray queue = strPrinter.section(QLatin1Char('/'), 0, 0).toUtf8();
    if (queue.isEmpty())
        return state;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.constData());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    // The count of 3 passed below must match this list.
    static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr, wanted);
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response)
        return state;
    // Status codes up to this one are successes; an error response, as for an unknown queue,
    // leaves `known` false.
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) {
        state.known = true;
        ipp_attribute_t* accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
        // An answer without this attribute counts as accepting.
        state.accepting = !accepting || ippGetBoolean(accepting, 0);
        ipp_attribute_t* printerState = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM);
        state.stopped = printerState && ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED;
        ipp_attribute_t* message = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT);
        const char* text = message ? ippGetString(message, 0, nullptr) : nullptr;
        state.message = text ? QString::fromUtf8(text).trimmed() : QString();
    }
    // cupsDoRequest has already freed the request, but the response is freed here, after its text
    // was copied into `message`.
    ippDelete(response);
    return state;
}

} // namespace

bool QueueRefusesJobs(const QString& strPrinter, QString* pReason)
{
    const QueueState state = AskQueue(strPrinter);
    const bool refuses = state.known && !state.accepting;
    if (refuses && pReason)
        *pReason = state.message;
    return refuses;
}

bool QueueIsStopped(const QString& strPrinter, QString* pReason)
{
    const QueueState state = AskQueue(strPrinter);
    const bool stopped = state.known && state.stopped;
    if (stopped && pReason)
        *pReason = state.message;
    return stopped;
}

QString LastPrintSystemError()
{
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE)
        return QString();
    const char* text = cupsLastErrorString();
    return text ? QString::fromUtf8(text).trimmed() : QString();
}
