// CInputView: the input pane on the right of the main window, a fixed-width form with absolutely
// placed controls. Its operation mode and font-list flag govern what clicks and keys mean.
#pragma once

#include "platform/core/CString.h"
#include "platform/gui/Commands.h"
#include "platform/gui/DialogBuilder.h"

#include <QScrollArea>

class CDravinelView;
class CDravinelDoc;
class QPushButton;

class CInputView : public QScrollArea, public CCmdTarget {
    Q_OBJECT
public:
    CInputView(CDravinelDoc* pDoc, CDravinelView* pView, QWidget* parent = nullptr);

    void OnInitialUpdate();

    // Gives the keyboard focus back to the focus sink (control 1000) once the current event is
    // done, as the pane does after every command.
    void FocusSinkClick();

    QWidget* Control(int id) const { return m_builder.Control(id); }

    // ---- Operation mode ----
    int m_iMode = 0;
    BYTE m_bFontList = 0;

private:
    CDravinelDoc* m_pDoc;
    CDravinelView* m_pView;
    QWidget* m_pForm;
    DialogBuilder m_builder;
};
