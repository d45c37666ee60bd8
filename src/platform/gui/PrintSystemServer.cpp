#include "platform/gui/PrintSystemServer.h"

#include <cups/cups.h>

void ForgetPrintSystemServer()
{
    // No name restores the default, read again at the next request; the open connection goes.
    cupsSetServer(nullptr);
}
