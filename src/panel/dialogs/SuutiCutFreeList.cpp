// The keypad dialog as the registration chooser: a borderless registration narrowed down list by
// list (paper size, printer, print quality, overflow, paper identification name), with the
// preferred mark, deletion and the request for a new registration.
#include "panel/dialogs/Suuti.h"

#include "document/DravinelDoc.h"
#include "document/DravinelViewState.h"
#include "document/NumericHelpers.h"
#include "document/ShiftJisText.h"
#include "paper/CutFreeRecord.h"
#include "platform/core/Crt.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/EventGuard.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <vector>

namespace {

// Turns one selected row in each of four lists into one record of the registration file and hands
// it back in m_strListChoice. LayoutCutFreeList loads the records into the view's m_saListItems
// and calls FillCutFreeLists; the list handlers call it again for the lists below the one that
// changed. GetCutFreeSelection finds the record by comparing the selected names with
// m_saListItems, so that array must be reloaded before the lists are refilled when the paper or
// the file changes. kLists keeps the screen order printer, quality, overflow, paper name, which
// differs from the order inside a record.
const int kLists[4] = {1066, 1131, 1132, 1067};   // printer, quality, overflow, paper name

// Character 4 of a record holds its preferred mark: "5" is taken as preferred, anything else as
// not.
CString Mark(const CString& strRecord) { return strRecord.Mid(4, 1); }

// Joins items 20 to 23 in record order (printer, overflow, paper name, quality) so that a
// selection can be compared as one string. The tabs keep neighbouring names apart: "AB", "C" and
// "A", "BC" stay different.
CString NamesPart(const CString& r)
{
    return CutFreeItemOf(20, r) + "\t" + CutFreeItemOf(21, r) + "\t" + CutFreeItemOf(22, r) + "\t" +
           CutFreeItemOf(23, r);
}

} // namespace

CString FormatCutFreePaperSize(int nPaperIndex, CString strRecord, bool bPrefix)
{
    if (nPaperIndex == 0)
        nPaperIndex = crt::atoi(CutFreeItemOf(1, strRecord));
    const int code = PaperCodeFromCutFreeIndex(nPaperIndex, CString());
    CString w, l;
    // The paper's size is raised to hundredths of a millimetre, the unit of the corrections: 210
    // with item 7 at -50 gives 20950, shown as 209.50.
    w.Format("%d", GetCutFreePaperInfo(code, 3) * 100 + crt::atoi(CutFreeItemOf(7, strRecord)));
    l.Format("%d", GetCutFreePaperInfo(code, 4) * 100 + crt::atoi(CutFreeItemOf(8, strRecord)));
    // Both pads go before the width. In a list row they separate the paper name from its size, and
    // GetCutFreeSelection cuts the row there.
    const CString pad = bPrefix ? J("　") : CString();
    return pad + pad + ScaledToDecimalText(2, w) + J(" × ") + ScaledToDecimalText(2, l);
}

void CSuuti::LayoutCutFreeList()
{
    for (int id : m_builder.Ids())
        m_builder.Park(id);
    const bool chooser = m_strCaption == J("フチなし設定選択");
    setWindowTitle(chooser ? QString::fromUtf8("カット不要印刷設定") : ToQString(m_strCaption));
    m_builder.Get<QLabel>(1101)->setText(QString::fromUtf8("★★　以下の項目を 番号順に選択して下さい　★★"));
    const char* heads[5] = {"１． 用紙サイズ", "２． プリンタ", "３． 印刷品質", "４． はみ出し量", "５． 用紙識別名"};
    const int headIds[5] = {1133, 1134, 1135, 1136, 1137};
    for (int i = 0; i < 5; ++i)
        m_builder.Get<QLabel>(headIds[i])->setText(QString::fromUtf8(heads[i]));
    // The mode's controls are made hidden with the keypad: each one placed here is shown.
    auto place = [this](int id, int x, int y, int w, int h) {
        m_builder.Place(id, x, y, w, h);
        Control(id)->show();
    };
    place(1101, 15, 8, 560, 22);
    place(1133, 15, 35, 200, 20);
    place(1058, 15, 55, 200, 26);
    place(1134, 15, 90, 270, 20);
    place(1066, 15, 110, 270, 90);
    place(1135, 300, 90, 130, 20);
    place(1131, 300, 110, 130, 90);
    place(1136, 445, 90, 130, 20);
    place(1132, 445, 110, 130, 90);
    place(1137, 15, 210, 560, 20);
    place(1067, 15, 230, 560, 90);
    for (int id : {1066, 1131, 1132})
        m_builder.Get<QListWidget>(id)->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (chooser) {
        m_builder.Get<QPushButton>(1021)->setText(QString::fromUtf8("削除"));
        m_builder.Get<QPushButton>(1022)->setText(QString::fromUtf8("新規に追加"));
        place(1138, 15, 330, 560, 50);
        place(1018, 25, 348, 180, 26);
        place(1021, 215, 348, 100, 26);
        place(1022, 325, 348, 120, 26);
        Control(1058)->setToolTip(QString::fromUtf8("用紙サイズを選択します。設定情報を作成しているサイズだけ表示しています"));
        Control(1066)->setToolTip(QString::fromUtf8("使用するプリンタを選択します。設定情報を作成しているプリンタだけ表示しています"));
        Control(1131)->setToolTip(QString::fromUtf8("印刷品質（の名称）を選択します"));
        Control(1132)->setToolTip(QString::fromUtf8("はみ出し量（の名称）を選択します"));
        Control(1067)->setToolTip(QString::fromUtf8("使用する用紙の名称（実際の寸法）を選択します"));
        Control(1021)->setToolTip(QString::fromUtf8("今の組み合わせを削除して、元の画面に戻ります"));
        Control(1022)->setToolTip(QString::fromUtf8("新しい組み合わせを作成します"));
    } else {
        // captions and what are paired by index: "フチなし用紙寸法変更" is entry 1 and announces "寸法の補正値". A
        // new caption needs an entry in both arrays, otherwise label 1097 keeps the text it had.
        const char* const captions[5] = {"フチなし印刷位置変更", "フチなし用紙寸法変更", "フチなし印刷品質名称変更",
                                         "フチなしはみ出し量名称変更", "フチなし用紙識別名変更"};
        const char* const what[5] = {"印刷位置の修正値", "寸法の補正値", "印刷品質名称", "はみ出し量名称", "用紙識別名"};
        for (int i = 0; i < 5; ++i)
            if (m_strCaption == J(captions[i]))
                m_builder.Get<QLabel>(1097)->setText(QString::fromUtf8("現在の組み合わせの ") +
                                                     QString::fromUtf8(what[i]) + QString::fromUtf8(" を変更"));
        place(1097, 15, 340, 430, 22);
    }
    place(1, 360, 390, 100, 28);
    place(2, 470, 390, 100, 28);
    setFixedSize(Scaled(590), Scaled(430));

    static const char kConnected[] = "cutFreeConnected";
    // The property marks the dialog as connected, because a second layout of the same dialog would
    // otherwise connect the handlers again and run each of them twice per change.
    if (!property(kConnected).toBool()) {
        setProperty(kConnected, true);
        // activated comes only from the user's own choice, so setting the combo's index in code
        // does not start the handler. currentRowChanged below also follows changes made in code,
        // which is why FillCutFreeLists blocks the lists' signals.
        connect(m_pItemList, QOverload<int>::of(&QComboBox::activated), this,
                [this] { Guarded([this] { OnCbnSelchangeCutFreePaper(); }); });
        void (CSuuti::*handlers[4])() = {&CSuuti::OnLbnSelchangePrinter, &CSuuti::OnLbnSelchangeQuality,
                                         &CSuuti::OnLbnSelchangeOverflow, &CSuuti::OnLbnSelchangePaperName};
        for (int i = 0; i < 4; ++i) {
            // The lambda takes its own copy of the member pointer, since the local array is gone
            // by the time a signal arrives.
            auto h = handlers[i];
            connect(m_builder.Get<QListWidget>(kLists[i]), &QListWidget::currentRowChanged, this,
                    [this, h] { Guarded([this, h] { (this->*h)(); }); });
        }
        connect(m_builder.Get<QPushButton>(1022), &QPushButton::clicked, this,
                [this] { Guarded([this] { OnBnClickedNewRegistration(); }); });
    }

    // Every record of the file; the combo lists their papers in file order.
    CDravinelDoc* doc = m_context.pDoc;
    CDravinelViewState* view = doc ? doc->GetView() : nullptr;
    CStringArray all;
    if (doc)
        doc->QueryCutFreeFile(1, 0, CString(), CString(), CString(), &all);
    if (view)
        view->m_saListItems.Copy(all);
    {
        const QSignalBlocker block(m_pItemList);
        m_pItemList->clear();
        std::vector<int> seen;
        for (const CString& r : all) {
            // Characters 1 and 2 of a record are its paper index, so "04" gives 4. The index is
            // kept as the item's data, and a paper with several registrations is listed once.
            const int index = crt::atoi(r.Mid(1, 2));
            if (std::find(seen.begin(), seen.end(), index) != seen.end())
                continue;
            seen.push_back(index);
            m_pItemList->addItem(ToQString(GetCutFreePaperListName(PaperCodeFromCutFreeIndex(index, CString()))),
                                 index);
        }
        // In the registration modes m_nMin carries the paper index to open with, not a lower
        // limit. A paper that is not listed falls back to the first entry; with no entries the
        // index stays -1 and the lists below remain empty.
        int at = m_pItemList->findData(m_nMin > 0 ? m_nMin : 4);
        if (at < 0 && m_pItemList->count() > 0)
            at = 0;
        m_pItemList->setCurrentIndex(at);
    }
    const CString& key = m_strListKey;
    // The arguments follow the screen order, so the record's items are passed as 20, 23, 21, 22.
    FillCutFreeLists(0, CutFreeItemOf(20, key), CutFreeItemOf(23, key), CutFreeItemOf(21, key),
                     CutFreeItemOf(22, key));
}

int CSuuti::SelectedCutFreePaper() const
{
    const CString text = FromQString(m_pItemList->currentText());
    if (text.IsEmpty())
        return 0;
    return GetCutFreePaperInfo(PaperCodeFromCutFreeIndex(0, GetLeadingField(text, J("　"), TRUE)), 0);
}

// Works downwards: each level queries the records that fit the names chosen above it, fills its
// list, selects a row and passes that name on to the next level. Level 4 refills nothing and only
// brings the group title and the mark button up to date.
void CSuuti::FillCutFreeLists(int nLevel, CString strPrinter, CString strQuality, CString strOverflow,
                              CString strPaperName)
{
    CDravinelDoc* doc = m_context.pDoc;
    QListWidget* lists[4];
    for (int i = 0; i < 4; ++i)
        lists[i] = m_builder.Get<QListWidget>(kLists[i]);
    // Clearing and selecting rows would otherwise fire currentRowChanged and call this method
    // again through the handlers while the lists are half filled. The blockers last until it
    // returns.
    std::vector<QSignalBlocker> blocks;
    for (QListWidget* l : lists)
        blocks.emplace_back(l);
    for (int i = nLevel; i < 4; ++i)
        lists[i]->clear();
    const int paper = SelectedCutFreePaper();
    const CString wanted[3] = {strPrinter, strQuality, strOverflow};
    CString chosen[3];
    // For the lists above nLevel the current rows count, not the names passed in; those names are
    // compared only at levels that are refilled.
    for (int i = 0; i < nLevel && i < 3; ++i)
        chosen[i] = FromQString(lists[i]->currentItem() ? lists[i]->currentItem()->text() : QString());
    // Without a document or a paper no query is made: the cleared lists stay empty and only the
    // texts at the end are set.
    bool ended = !doc || paper == 0;
    // Levels 0-2: distinct names, the preferred record's first; for quality and overflow "標準"
    // and then the empty name follow it.
    const int items[3] = {20, 23, 21};
    for (int level = nLevel; level < 3 && !ended; ++level) {
        CStringArray recs;
        if (level == 0)
            doc->QueryCutFreeFile(1, paper, CString(), CString(), CString(), &recs);
        else if (level == 1)
            doc->QueryCutFreeFile(6, paper, CString(), CString(), chosen[0], &recs);
        else
            doc->QueryCutFreeFile(7, paper, CString(), CString(), chosen[0] + "\t" + chosen[1], &recs);
        // No record at this level leaves it and every level below empty, and GetCutFreeSelection
        // then returns "" for any question.
        if (recs.GetSize() == 0) {
            ended = true;
            break;
        }
        // Four groups give the display order, and a name goes into the first one that takes it.
        // Qualities read as "A", "標準", "B" (preferred), "", "A" are listed as "B", "標準", "", "A".
        std::vector<CString> top, standard, empty, rest;
        auto has = [&](const CString& n) {
            for (auto* v : {&top, &standard, &empty, &rest})
                if (std::find(v->begin(), v->end(), n) != v->end())
                    return true;
            return false;
        };
        // Preferred names are collected in a pass of their own, so that a name also used by an
        // unmarked record earlier in the file still gets to the top.
        for (const CString& r : recs)
            if (Mark(r) == "5" && !has(CutFreeItemOf(items[level], r)))
                top.push_back(CutFreeItemOf(items[level], r));
        for (const CString& r : recs) {
            const CString n = CutFreeItemOf(items[level], r);
            if (has(n))
                continue;
            if (level > 0 && n == J("標準"))
                standard.push_back(n);
            else if (level > 0 && n.IsEmpty())
                empty.push_back(n);
            else
                rest.push_back(n);
        }
        int select = -1, row = 0;
        for (auto* v : {&top, &standard, &empty, &rest})
            for (const CString& n : *v) {
                lists[level]->addItem(ToQString(n));
                if (select < 0 && n == wanted[level])
                    select = row;
                ++row;
            }
        // A wanted name that is no longer there, for example after a deletion, gives way to the
        // first row.
        if (select < 0)
            select = 0;
        lists[level]->setCurrentRow(select);
        chosen[level] = FromQString(lists[level]->currentItem()->text());
    }
    // Level 3: one entry per record, the preferred one on top.
    if (!ended && nLevel <= 3) {
        CStringArray recs;
        // The query key lists the names in screen order (printer, quality, overflow), unlike the
        // order of NamesPart.
        doc->QueryCutFreeFile(8, paper, CString(), CString(), chosen[0] + "\t" + chosen[1] + "\t" + chosen[2], &recs);
        std::vector<CString> order;
        for (const CString& r : recs)
            if (Mark(r) == "5")
                order.push_back(r);
        for (const CString& r : recs)
            if (Mark(r) != "5")
                order.push_back(r);
        // Row 0 is both the fallback and the place of a preferred record, so only unmarked records
        // are matched by name below.
        int select = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            const CString name = CutFreeItemOf(22, order[i]);
            lists[3]->addItem(ToQString(name + FormatCutFreePaperSize(paper, order[i], true)));
            if (select == 0 && name == strPaperName && Mark(order[i]) != "5")
                select = int(i);
        }
        if (!order.empty())
            lists[3]->setCurrentRow(select);
    }
    // The current combination: its date and its preferred state. With no combination left (the
    // paper's last registration deleted) there is no date to tell: the group keeps its own name.
    const CString record = GetCutFreeSelection(0);
    // Item 9 is cut into two-digit year, month and day with "20" put before the year, and item 10
    // into hour and minute: "0905" reads 09時05分.
    const CString d = CutFreeItemOf(9, record), t = CutFreeItemOf(10, record);
    m_builder.Get<QGroupBox>(1138)->setTitle(
        record.IsEmpty() ? QString::fromUtf8("現在の組み合わせ")
                         : ToQString(J("現在の組み合わせ　（20") + d.Mid(0, 2) + J("年") + d.Mid(2, 2) + J("月") +
                                     d.Mid(4, 2) + J("日") + t.Mid(0, 2) + J("時") + t.Mid(2, 2) + J("分 作成）")));
    // The button's text follows the mark of the selected record. Outside the chooser mode the
    // group and this button are updated too, but they are not placed there.
    const bool preferred = Mark(record) == "5";
    m_builder.Get<QPushButton>(1018)->setText(QString::fromUtf8(preferred ? "★優先解除" : "優先表示に設定"));
    Control(1018)->setToolTip(QString::fromUtf8(preferred ? "今の組み合わせの優先表示を解除します"
                                                          : "今の組み合わせを各リストの先頭に配置し、その組み合わせを優先的に表示します"));
}

CString CSuuti::GetCutFreeSelection(int nWhat)
{
    CString sel[4];
    for (int i = 0; i < 4; ++i) {
        QListWidgetItem* item = m_builder.Get<QListWidget>(kLists[i])->currentItem();
        if (!item)
            return CString();
        sel[i] = FromQString(item->text());
    }
    // A row of the last list is the paper name followed by its size; only the name is part of the
    // record's key.
    sel[3] = GetLeadingField(sel[3], J("　"), FALSE);
    if (nWhat >= 1 && nWhat <= 4)
        return sel[nWhat - 1];
    if (nWhat != 0)
        return CString();
    CDravinelViewState* view = m_context.pDoc ? m_context.pDoc->GetView() : nullptr;
    if (!view)
        return CString();
    // The selected names are put into the order of NamesPart. If the two orders drift apart, no
    // record is found and OK ends the dialog as cancelled.
    const CString names = sel[0] + "\t" + sel[2] + "\t" + sel[3] + "\t" + sel[1];
    for (const CString& r : view->m_saListItems)
        if (NamesPart(r) == names)
            return r;
    return CString();
}

// Replaces the records GetCutFreeSelection searches with those of one paper; index 0 loads the
// whole file, as the layout does.
void CSuuti::LoadCutFreePaper(int nPaperIndex)
{
    CDravinelDoc* doc = m_context.pDoc;
    if (doc && doc->GetView())
        doc->QueryCutFreeFile(1, nPaperIndex, CString(), CString(), CString(), &doc->GetView()->m_saListItems);
}

void CSuuti::OnCbnSelchangeCutFreePaper()
{
    CDravinelDoc* doc = m_context.pDoc;
    if (!doc || !doc->GetView())
        return;
    const int paper = SelectedCutFreePaper();
    LoadCutFreePaper(paper);
    // The combo is filled only by the layout, so a paper can still be listed after its last
    // registration was deleted.
    if (doc->GetView()->m_saListItems.GetSize() == 0) {
        if (AfxMessageBox(J("指定のサイズでは設定情報がありません\n新たに登録しますか。"), MB_YESNO | MB_ICONQUESTION) ==
            IDYES) {
            doc->m_bCutFreeRequest = 1;
            reject();
            return;
        }
        const QSignalBlocker block(m_pItemList);
        // On "no" the combo returns to m_nMin, the paper last in use. If that is not listed
        // either, nothing is selected and all records are loaded.
        m_pItemList->setCurrentIndex(m_pItemList->findData(m_nMin));
        if (m_pItemList->currentIndex() >= 0)
            LoadCutFreePaper(m_nMin);
        else
            LoadCutFreePaper(0);
    }
    // Remembered as the paper to return to when a later choice has no registrations.
    m_nMin = SelectedCutFreePaper();
    FillCutFreeLists(0, CString(), CString(), CString(), CString());
}

// The handlers pass the number of the first list below their own, so the changed list and those
// above it keep their rows.
void CSuuti::OnLbnSelchangePrinter() { FillCutFreeLists(1, GetCutFreeSelection(1), CString(), CString(), CString()); }
void CSuuti::OnLbnSelchangeQuality()
{
    FillCutFreeLists(2, GetCutFreeSelection(1), GetCutFreeSelection(2), CString(), CString());
}
void CSuuti::OnLbnSelchangeOverflow()
{
    FillCutFreeLists(3, GetCutFreeSelection(1), GetCutFreeSelection(2), GetCutFreeSelection(3), CString());
}
void CSuuti::OnLbnSelchangePaperName()
{
    FillCutFreeLists(4, GetCutFreeSelection(1), GetCutFreeSelection(2), GetCutFreeSelection(3), GetCutFreeSelection(4));
}

void CSuuti::OnBnClickedPriority()
{
    CDravinelDoc* doc = m_context.pDoc;
    const CString record = GetCutFreeSelection(0);
    if (!doc || !doc->GetView() || record.IsEmpty())
        return;
    // The names are read before the refill clears the lists, so that the same combination can be
    // selected again. The refill starts at level 0 because the mark decides the order in every
    // list.
    const CString sel[4] = {GetCutFreeSelection(1), GetCutFreeSelection(2), GetCutFreeSelection(3),
                            GetCutFreeSelection(4)};
    doc->QueryCutFreeFile(3, crt::atoi(record.Mid(1, 2)), CString(), CString(), record,
                          &doc->GetView()->m_saListItems);
    FillCutFreeLists(0, sel[0], sel[1], sel[2], sel[3]);
}

void CSuuti::OnBnClickedDelete()
{
    CDravinelDoc* doc = m_context.pDoc;
    const CString record = GetCutFreeSelection(0);
    if (!doc || !doc->GetView() || record.IsEmpty())
        return;
    if (AfxMessageBox(J("今の組み合わせを削除しますか。\n\nこの操作は元に戻せません。"), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    doc->QueryCutFreeFile(2, crt::atoi(record.Mid(1, 2)), CString(), CString(), record,
                          &doc->GetView()->m_saListItems);
    // record is a copy and outlives the deletion. Its names keep the selection close to the
    // deleted combination: a printer that still has other registrations stays selected.
    FillCutFreeLists(0, CutFreeItemOf(20, record), CutFreeItemOf(23, record), CutFreeItemOf(21, record),
                     CutFreeItemOf(22, record));
}

void CSuuti::OnBnClickedNewRegistration()
{
    if (AfxMessageBox(J("カット不要印刷の新規登録を行いますか。"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The dialog closes as cancelled, so the caller gets "" as for a plain cancel; only this flag
    // tells that a new registration was asked for.
    if (m_context.pDoc)
        m_context.pDoc->m_bCutFreeRequest = 1;
    reject();
}

BOOL CSuuti::OkCutFreeList()
{
    m_strListChoice = GetCutFreeSelection(0);
    // The choice is empty when a list has no current row or no loaded record bears the four names.
    // The dialog then closes as cancelled, not staying open for another try.
    if (m_strListChoice.IsEmpty()) {
        AfxMessageBox(J("選択肢がなくなった項目があるので\n選択画面を終了します"), MB_OK);
        reject();
        return FALSE;
    }
    accept();
    return TRUE;
}
