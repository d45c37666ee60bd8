// CDravinelView: the page view, the left pane of the main window. It draws the page and turns
// mouse and keyboard input into frame edits. Its plain state is the CDravinelViewState it derives
// from, which the document reads.
#pragma once

#include "document/DravinelViewState.h"
#include "platform/gui/Commands.h"

#include <QAbstractScrollArea>

class CDravinelDoc;

class CDravinelView : public QAbstractScrollArea, public CDravinelViewState, public CCmdTarget {
    Q_OBJECT
public:
    explicit CDravinelView(CDravinelDoc* pDoc, QWidget* parent = nullptr);
    ~CDravinelView() override;

    // Reads folders, limits and option words from the profile; runs once the window exists.
    void OnInitialUpdate();

    // The page view's key handler; TRUE when the key was used.
    BOOL HandleKeyDown(int vk, bool shift, bool ctrl);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CDravinelDoc* m_pDoc;
};
