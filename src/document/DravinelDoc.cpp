/*
 * Links the document to a view state and a host, and frees its frames on destruction.
 */
#include "document/DravinelDoc.h"

CDravinelDoc::CDravinelDoc()
{
    // The header's initializer already aims m_pView here; only the back link is missing.
    m_ownView.m_pDocument = this;
}

CDravinelDoc::~CDravinelDoc()
{
    // Frames are owned through CHBase pointers; free every store.
    for (CPtrArray* store : {&m_paFrames, &m_paDeleted, &m_paRedoFrames}) {
        for (void* p : *store)
            delete static_cast<CHBase*>(p);
        store->RemoveAll();
    }
}

void CDravinelDoc::SetView(CDravinelViewState* pView)
{
    // Null reverts to the owned state, so m_pView is never null.
    m_pView = pView ? pView : &m_ownView;
    m_pView->m_pDocument = this;
}

void CDravinelDoc::SetHost(IDocumentHost* pHost)
{
    m_pHost = pHost ? pHost : &m_ownHost;
}
