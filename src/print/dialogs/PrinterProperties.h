// The driver's own settings of the application's printer: the print system's printer dialog
// (CUPS shows the queue's options there), its choices written back into the printer settings.
// Replaceable, so tests answer it without a modal window.
#pragma once

#include "platform/core/Types.h"

#include <functional>

class QWidget;

// FALSE only when the user cancelled.
BOOL ShowPrinterProperties(QWidget* pParent);
// Installs a stand-in (an empty function restores the real dialog); returns the previous one.
std::function<BOOL(QWidget*)> SetPrinterPropertiesService(std::function<BOOL(QWidget*)> service);
