// What the document asks of the windows around it: repaints, refreshes of the property page and
// the input pane. The page view and the input pane implement these; by default each call only
// reports itself through Note(), which a test host records.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class IDocumentHost {
public:
    virtual ~IDocumentHost() = default;

    // Every default implementation below calls Note with the call and its arguments.
    virtual void Note(const CString& call) {}

    // ---- Page view ----

    // ---- Input pane ----

    // ---- Property pages ----
};
