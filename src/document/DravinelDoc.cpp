#include "document/DravinelDoc.h"

CDravinelDoc::CDravinelDoc() = default;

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
    m_pView = pView ? pView : &m_ownView;
}

void CDravinelDoc::SetHost(IDocumentHost* pHost)
{
    m_pHost = pHost ? pHost : &m_ownHost;
}
