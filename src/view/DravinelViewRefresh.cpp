// The one routine that brings the active property page and the input pane's displays in line
// with the selection and the edit buffer.
#include "view/DravinelView.h"

#include "document/DravinelDoc.h"
#include "document/PackedDigits.h"
#include "platform/gui/VirtualKeys.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace {

// Checks button nOn of the given ones and unchecks the others, without firing their handlers.
// An exclusive group would keep one checked, so exclusivity is lifted while they change.
void CheckOneOf(IPropertyPages& pages, int nPage, std::initializer_list<int> ids, int nOn)
{
    std::vector<QAbstractButton*> buttons;
    for (int id : ids)
        if (auto* b = qobject_cast<QAbstractButton*>(pages.GetPageControl(nPage, id)))
            buttons.push_back(b);
    for (QAbstractButton* b : buttons) {
        QButtonGroup* group = b->group();
        const bool exclusive = group && group->exclusive();
        const bool autoExclusive = b->autoExclusive();
        if (group)
            group->setExclusive(false);
        b->setAutoExclusive(false);
        const QSignalBlocker block(b);
        b->setChecked(false);
        b->setAutoExclusive(autoExclusive);
        if (group)
            group->setExclusive(exclusive);
    }
    if (auto* on = qobject_cast<QAbstractButton*>(pages.GetPageControl(nPage, nOn))) {
        const QSignalBlocker block(on);
        on->setChecked(true);
    }
}

void SetCheck(IPropertyPages& pages, int nPage, int nId, BOOL bOn)
{
    if (auto* b = qobject_cast<QAbstractButton*>(pages.GetPageControl(nPage, nId))) {
        const QSignalBlocker block(b);
        b->setChecked(bOn != FALSE);
    }
}

} // namespace

void CDravinelView::RefreshPropertyPage()
{
    ++m_nDrawCount;
    CDravinelDoc& doc = *m_pDoc;
    if (doc.m_bNoPageRefresh)
        return;
    IPropertyPages& pages = *m_pPages;
    const int page = pages.GetActiveIndex();
    // A selected index past the frame list counts as none.
    const int s = HasSelectedFrame() ? doc.m_iCurFrame : -1;
    const bool held = IsLeftButtonDown() || keystate::IsDown(VK_TAB);

    if (!m_saSelection.IsEmpty()) {
        if (page == 2)
            pages.RefreshFromFrame(2, -1);
    } else if (s < 0) {
        if (page == 0)
            SetCheck(pages, 0, 1068, doc.m_bNoLayoutRange);
        else if (page == 2)
            SetCheck(pages, 2, 1021, doc.m_bNoLayoutRange);
    } else if (page == 0) {
        static const int kDirection[3] = {1005, 1006, 1007};
        // A negative layout word (from a damaged file) has a negative digit: no direction.
        const int d = GetDigits(1, 1, doc.m_iTextLayout);
        const bool known = d >= 0 && d <= 2;
        // The radio already showing the direction is left alone (no flicker).
        auto* current = known ? qobject_cast<QAbstractButton*>(pages.GetPageControl(0, kDirection[d])) : nullptr;
        if (known && !(current && current->isChecked()))
            CheckOneOf(pages, 0, {1005, 1006, 1007}, kDirection[d]);
        pages.RefreshFromFrame(0, s);
    } else if (page == 1) {
        struct Group { int value; int ids[3]; };
        const Group groups[] = {
            {doc.m_iBackExtent, {1033, 1034, 1035}},
            {doc.m_iUnderlineExtent, {1007, 1008, 1009}},
            {doc.m_iStrikeoutStyle, {1017, 1018, 1019}},
            {doc.m_iBoxExtent, {1040, 1041, 1043}},
        };
        // A negative value (from a damaged file) has a negative digit: its group keeps what it
        // shows, as the direction radios do. Digits 3-9 stand for no radio and clear the group.
        for (const Group& g : groups) {
            const int d = GetDigits(1, 1, g.value);
            if (d >= 0)
                CheckOneOf(pages, 1, {g.ids[0], g.ids[1], g.ids[2]}, d <= 2 ? g.ids[d] : 0);
        }
        if (GetDigits(2, 2, doc.m_iStrikeoutStyle) >= 0)
            pages.SetExtentRadios(24, doc.m_iStrikeoutStyle);
        pages.RefreshFromFrame(1, s);
        if (held && doc.m_bColorChanged)
            pages.RepaintSwatches(1);
    } else if (page == 2) {
        pages.RefreshFromFrame(2, s);
        pages.LayoutForFrameType(s);
        if (held && doc.m_bColorChanged)
            pages.RepaintSwatches(2);
    }

    IDocumentHost& host = *doc.GetHost();
    host.RefreshDisplays();
    host.UpdateControlStates();
    if (page >= 0 && page <= 2)
        pages.UpdateControlStates(page);
}
