// The page view's plain state that the model reads and changes: screen resolution, folders,
// merge-printing state, display options. The page view window owns one of these (it derives
// from this class), so the model and its tests work without any window.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CDravinelDoc;

class CDravinelViewState {
public:
    CDravinelViewState() = default;
    virtual ~CDravinelViewState() = default;

    // The document this view shows; set by CDravinelDoc::SetView.
    CDravinelDoc* GetDocument() const { return m_pDocument; }
    CDravinelDoc* m_pDocument = nullptr;

    // ---- Display and units ----
    int m_iScreenDpi = 96;            // horizontal screen resolution; layout units are 10 per pixel

    // ---- Folders and work files ----
    CString m_strDocFolder;           // folder of the open document, ends with "/"
    CString m_strWorkPrefix;          // work folder + this process's id

    // ---- Paper and printing ----

    // ---- Mail merge ----

    // ---- Editing state ----
};
