// The print system's (CUPS) server as this thread's requests reach it: the client library
// chooses it at its first request (CUPS_SERVER, the client configuration, or the local
// spooler's socket where one is there) and keeps that choice for good.
#pragma once

// Forgets the server chosen so far, so that the next request chooses it again from the
// settings as they are now: a spooler started after the program is found.
void ForgetPrintSystemServer();
