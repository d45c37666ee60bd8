#include "panel/InputView.h"

#include <QPushButton>
#include <QTimer>

CInputView::CInputView(CDravinelDoc* pDoc, CDravinelView* pView, QWidget* parent)
    : QScrollArea(parent), m_pDoc(pDoc), m_pView(pView), m_pForm(new QWidget), m_builder(m_pForm, 96)
{
    setWidget(m_pForm);
    setWidgetResizable(false);
    m_pForm->resize(348, 640);
    // The focus sink: a 6 × 6 button that takes the focus after commands.
    m_builder.Create({1000, ControlClass::PushButton, "", 500, 0, 6, 6});
}

void CInputView::OnInitialUpdate()
{
    m_iMode = 1;
}

void CInputView::FocusSinkClick()
{
    if (QWidget* sink = Control(1000))
        QTimer::singleShot(0, sink, [sink] { sink->setFocus(Qt::OtherFocusReason); });
}
