#include "view/DravinelView.h"

#include "document/DravinelDoc.h"

#include <QPainter>
#include <QScreen>

CDravinelView::CDravinelView(CDravinelDoc* pDoc, QWidget* parent) : QAbstractScrollArea(parent), m_pDoc(pDoc)
{
    m_pDoc->SetView(this);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAutoFillBackground(false);
}

CDravinelView::~CDravinelView()
{
    m_pDoc->SetView(nullptr);
}

void CDravinelView::OnInitialUpdate()
{
    m_iScreenDpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
}

BOOL CDravinelView::HandleKeyDown(int, bool, bool)
{
    return FALSE;
}

void CDravinelView::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(128, 128, 128));
}
