// The menu commands the input pane handles while it has the focus: most hand the command to the
// page view's or the document's worker with fixed arguments; the commands whose workers are the
// page view's arrangement, symmetry and borderless-registration handlers go on to the page view
// by their command id (the poster print setup: InputViewPoster.cpp).
#include "panel/InputView.h"

#include "document/DravinelDoc.h"
#include "resources/CommandIds.h"
#include "view/DravinelView.h"

namespace {

using Command = void (CInputView::*)();

// One row of the two command tables: RegisterMenuCommands walks them and binds each id to its
// handler. Two rows may name the same handler, as ID_FILE_PRINT and 32887 do, and since a handler
// takes no arguments it cannot tell which of the two items was chosen.
struct CommandEntry {
    // The number the row is registered under. In kForwarded the handler repeats the same number in
    // its ForwardToView call, so the two have to be changed together.
    UINT id;
    // A member pointer without an object, so the tables can stay constant; the pane is supplied at
    // registration through the captured this.
    Command fn;
};

// The pane's own handlers and the page view's workers they run.
const CommandEntry kOwnCommands[] = {
    {ID_FILE_PRINT, &CInputView::OnFilePrint},
    {32887, &CInputView::OnFilePrint},                 // 差込印刷/印刷
    {ID_FILE_PRINT_PREVIEW, &CInputView::OnFilePrintPreview},
    {ID_FILE_PAGE_SETUP, &CInputView::OnFilePaperSetup},
    {ID_EDIT_CUT, &CInputView::OnEditCut},
    {32894, &CInputView::OnEditDelete},                // 差込設定画面を閉じる
    {32997, &CInputView::OnEditCopyAsImage},
    {ID_INSERT_IMAGE, &CInputView::OnInsertImage},
    {ID_INSERT_IMAGE_ABSOLUTE, &CInputView::OnInsertImageAbsolute},
    {ID_DROP_IMAGE_SIZE, &CInputView::OnImageDropSize},
    {ID_VIEW_SPLIT_LINES, &CInputView::OnViewSplitLines},
    {33062, &CInputView::OnFrameSetBackground},
    {33011, &CInputView::OnSeamByCharacter},
    {33012, &CInputView::OnSeamByLine},
    {33014, &CInputView::OnTempLayoutFrame},           // the toolbar's 一時レイアウト枠設定
    {33122, &CInputView::OnTempLayoutFrame},           // 選択中の枠を範囲にする
    {33119, &CInputView::OnTempRangeSplitBlock},
    {33121, &CInputView::OnTempRangeClear},
    {33059, &CInputView::OnBlackboardNormal},
    {33060, &CInputView::OnBlackboardOn},
    {33061, &CInputView::OnBlackboardTempOff},
    {33135, &CInputView::OnBlackboardCreate},
    {32963, &CInputView::OnWindowFitLeft},
    {32964, &CInputView::OnWindowFitCenter},
    {32965, &CInputView::OnWindowFitRight},
    {32966, &CInputView::OnWindowFitHeight},
    {32993, &CInputView::OnWindowFitRecall1},
    {32994, &CInputView::OnWindowFitRecall2},
    {32995, &CInputView::OnWindowFitStore},
    {33002, &CInputView::OnManualShow},
    {33003, &CInputView::OnManualMenuIndex},
    {33004, &CInputView::OnManualNewFeatures},
    {33066, &CInputView::OnManualCutFreeSteps},
    {33067, &CInputView::OnManualReadValues},
    {33069, &CInputView::OnManualPosterSetup},
    {33005, &CInputView::OnManualOnline},
    {33086, &CInputView::OnManualByPurpose},
    {33025, &CInputView::OnManualVideo},
    {32783, &CInputView::OnHelpLocal},
    {32784, &CInputView::OnHelpOnline},
    {32793, &CInputView::OnHelpUpgradeInfo},
    {32834, &CInputView::OnMoveToLeft},
    {32835, &CInputView::OnMoveToHCenter},
    {32836, &CInputView::OnMoveToRight},
    {32837, &CInputView::OnMoveToTop},
    {32838, &CInputView::OnMoveToVCenter},
    {32839, &CInputView::OnMoveToBottom},
    {32841, &CInputView::OnMoveToCenter},
    {32833, &CInputView::OnSizeWidthMax},
    {32842, &CInputView::OnSizeWidthHalf},
    {32843, &CInputView::OnSizeWidthThird},
    {32844, &CInputView::OnSizeHeightMax},
    {32845, &CInputView::OnSizeHeightHalf},
    {32846, &CInputView::OnSizeHeightThird},
    {32847, &CInputView::OnSizeBothMax},
    {33114, &CInputView::OnSizeImageOverflow},
};

// Handed to the page view by id.
const CommandEntry kForwarded[] = {

        {32971, &CInputView::OnCutFreeRegisterNew},   // カット不要印刷登録/新規登録

        {33073, &CInputView::OnCutFreeRegisterQuick},   // 取りあえずの新規登録

        {32972, &CInputView::OnCutFreeFixPosition},   // 印刷位置修正

        {32973, &CInputView::OnCutFreeFixSize},   // 用紙寸法補正値修正

        {33078, &CInputView::OnCutFreeRenameQuality},   // 印刷品質名称変更

        {33079, &CInputView::OnCutFreeRenameOverflow},   // はみ出し量名称変更

        {33077, &CInputView::OnCutFreeRenamePaper},   // 用紙識別名称変更

        {32936, &CInputView::OnAlignLeft},   // 左端を揃える

        {32937, &CInputView::OnAlignHCenter},   // 左右中央を揃える

        {32938, &CInputView::OnAlignRight},   // 右端を揃える

        {32939, &CInputView::OnAlignTop},   // 上端を揃える

        {32940, &CInputView::OnAlignVCenter},   // 上下中央を揃える

        {32941, &CInputView::OnAlignBottom},   // 下端を揃える

        {32942, &CInputView::OnAlignWidth},   // 幅を揃える

        {32943, &CInputView::OnAlignHeight},   // 高さを揃える

        {32944, &CInputView::OnAlignSize},   // 幅と高さを揃える

        {33016, &CInputView::OnAlignCenterPoint},   // 中心点を揃える

        {33042, &CInputView::OnAlignImageRatio},   // 元画像との比率を揃える

        {32945, &CInputView::OnArrangeRightTop},   // 右隣に上端を揃えて

        {32946, &CInputView::OnArrangeRightMiddle},   // 右隣に上下中央を揃えて

        {32947, &CInputView::OnArrangeRightBottom},   // 右隣に下端を揃えて

        {32948, &CInputView::OnArrangeBelowLeft},   // 下隣に左端を揃えて

        {32949, &CInputView::OnArrangeBelowCenter},   // 下隣に左右中央を揃えて

        {32950, &CInputView::OnArrangeBelowRight},   // 下隣に右端を揃えて

        {33019, &CInputView::OnArrangeEvenRight},   // 右側へ均等に

        {33020, &CInputView::OnArrangeEvenDown},   // 下側へ均等に

        {32951, &CInputView::OnShiftByX},   // 横方向に移動

        {32952, &CInputView::OnShiftByY},   // 縦方向に移動

        {32953, &CInputView::OnResizeWidthBy},   // 幅を増減

        {32954, &CInputView::OnResizeHeightBy},   // 高さを増減

        {32955, &CInputView::OnResizeBothBy},   // 幅と高さを増減

        {33133, &CInputView::OnEditFormatCopy},   // 文字飾り・書式コピー（置換）

        {32983, &CInputView::OnSymCopyLeftRight},   // 対称位置へコピー/左右中心線で対称

        {32984, &CInputView::OnSymCopyTopBottom},   // 上下中心線で対称

        {32985, &CInputView::OnSymCopyCenter},   // 中心点で対称

        {33104, &CInputView::OnSymCopyLeftRightAngle},   // 左右中心線で対称（角度も）

        {33105, &CInputView::OnSymCopyTopBottomAngle},   // 上下中心線で対称（角度も）

        {33106, &CInputView::OnSymCopyCenterAngle},   // 中心点で対称（角度も）

        {33094, &CInputView::OnSymMoveLeftRight},   // 対称位置に移動/左右中心線で対称位置へ

        {33095, &CInputView::OnSymMoveTopBottom},   // 上下中心線で対称位置へ

        {33096, &CInputView::OnSymMoveCenter},   // 中心で対称位置へ

        {33097, &CInputView::OnSymMoveLeftRightAngle},   // 左右中心線で対称位置へ（角度も）

        {33099, &CInputView::OnSymMoveTopBottomAngle},   // 上下中心線で対称位置へ（角度も）

        {33100, &CInputView::OnSymMoveCenterAngle},   // 中心で対称位置へ（角度も）

        {33084, &CInputView::OnRotateSelection180},   // 複数枠の回転/１８０度回転

        {33110, &CInputView::OnRotateAllFrames},   // 全枠をページ中心で

        {33112, &CInputView::OnRotateAllFramesAngle},   // 全枠をページ中心で（角度も）

        {33111, &CInputView::OnRotateAllFramesBackAngle},   // 全枠をページ中心で（背景のみ角度も）

        {32986, &CInputView::OnCopyArrangeRight},   // 並べてコピー/右に並べる

        {32987, &CInputView::OnCopyArrangeDown},   // 下に並べる

        {32988, &CInputView::OnCopyArrangeRightMulti},   // 右に並べて複数コピー

        {32989, &CInputView::OnCopyArrangeDownMulti},   // 下に並べて複数コピー

};

} // namespace

// Binds both tables to this pane, then adds the update rules. The two loops differ in who calls
// FocusSinkClick: the wrapper here does it for the pane's own commands, ForwardToView does it for
// the forwarded ones. A command moved from one table to the other has to keep exactly one of the
// two calls.
void CInputView::RegisterMenuCommands()
{
    // This loop registers no update handler. An own command that needs an enabling rule, such as
    // 32834, gets it from kUpdates.
    for (const CommandEntry& e : kOwnCommands)
        OnCommand(e.id, [this, fn = e.fn] {
            (this->*fn)();
            // Runs once the handler has returned, whatever it did: the handlers return nothing, so
            // a command that declined to act comes through here as well.
            FocusSinkClick();
        });
    // Enabled while the page view can run them; the update handlers' own rules come on top.
    for (const CommandEntry& e : kForwarded) {
        // No FocusSinkClick in this wrapper, because ForwardToView already ends with it; adding it
        // here would run it twice per command.
        OnCommand(e.id, [this, fn = e.fn] { (this->*fn)(); });
        // The page view is asked when the item is updated, not at registration, so the answer
        // follows its state at that moment. The lambda needs no id of its own because the item
        // brings it in m_nID.
        OnUpdate(e.id, [this](CCmdUI* ui) { ui->Enable(m_pView->HasCommand(ui->m_nID)); });
    }
    // Kept after the loops, because ids such as 32936 get a second registration here that carries
    // the stricter rule. Those rules go through EnableHandedOn, which asks HasCommand again, so
    // the condition set in the loop above is not lost when they decide.
    RegisterMenuUpdates();
}

// The last step of a forwarded command. Choosing 32936, for example, runs OnAlignLeft, which calls
// ForwardToView(32936), and the page view finds its handler by that number. HasCommand is not
// asked here; that test belongs to the update handlers. The focus step follows whether or not the
// page view did anything.
void CInputView::ForwardToView(UINT nId)
{
    m_pView->DispatchCommand(nId);
    FocusSinkClick();
}

// ---- Handed over unchanged ----

void CInputView::OnFilePrint() { m_pView->OnFilePrint(); }
void CInputView::OnFilePrintPreview() { m_pView->OnFilePrintPreview(); }
// The page view's cut: the multi-selection or the selected frame into the frame copy file and
// off the page, unless the command guard refuses.
void CInputView::OnEditCut() { m_pView->OnEditCut(); }
void CInputView::OnEditCopyAsImage() { m_pView->CopyAsImage(); }
// The flag is the whole difference between this command and OnInsertImageAbsolute. Both start in
// the pane's own BeginImageInsert instead of going straight to a page view worker.
void CInputView::OnInsertImage() { BeginImageInsert(TRUE); }
void CInputView::OnInsertImageAbsolute() { BeginImageInsert(FALSE); }
void CInputView::OnImageDropSize() { m_pView->OnImageDropSize(); }
void CInputView::OnViewSplitLines() { m_pView->OnViewSplitLines(); }
void CInputView::OnFrameSetBackground() { m_pView->OnFrameSetBackground(); }
// The argument tells the shared worker the unit: 1 by character here, 2 by line in the next
// handler. Both items use OnUpdateSeamText, so one page view rule governs the two.
void CInputView::OnSeamByCharacter() { m_pView->AdjustSeamText(1); }
void CInputView::OnSeamByLine() { m_pView->AdjustSeamText(2); }
// Reached from two ids, 33014 and 33122. The work is the same; only their update handlers differ,
// since 33014 also has its caption rewritten while 33122 is just enabled or disabled.
void CInputView::OnTempLayoutFrame() { m_pView->OnTempLayoutFrame(); }
void CInputView::OnTempRangeSplitBlock() { m_pView->BeginSplitBlockPick(); }
// Clears the range whatever keys are held (a range-setting call would take Ctrl as "set the
// selected frame" and Shift as "do nothing").
void CInputView::OnTempRangeClear() { m_pView->OnTempRangeClear(); }
// The modes are 0 normal, 1 on and 2 temporarily off. Each command passes its mode outright
// instead of toggling, so the pane needs no knowledge of the current one.
void CInputView::OnBlackboardNormal() { m_pView->SetBlackboardMode(0); }
void CInputView::OnBlackboardOn() { m_pView->SetBlackboardMode(1); }
void CInputView::OnBlackboardTempOff() { m_pView->SetBlackboardMode(2); }
void CInputView::OnBlackboardCreate() { m_pView->CreateBlackboard(); }
// OptimizeWindow takes one code for several kinds of work: 1, 2 and 3 fit left, centre and right,
// 4 fits the height, and the codes from 10 up deal with the stored fit.
void CInputView::OnWindowFitLeft() { m_pView->OptimizeWindow(1); }
void CInputView::OnWindowFitCenter() { m_pView->OptimizeWindow(2); }
void CInputView::OnWindowFitRight() { m_pView->OptimizeWindow(3); }
void CInputView::OnWindowFitHeight() { m_pView->OptimizeWindow(4); }
// The recall codes are 10 plus the slot: slot 1 gives 11 and slot 2 gives 12. The bare 10 is the
// store command, so it cannot serve as a recall code.
void CInputView::OnWindowFitRecall1() { m_pView->OptimizeWindow(11); }
void CInputView::OnWindowFitRecall2() { m_pView->OptimizeWindow(12); }
void CInputView::OnWindowFitStore() { m_pView->OptimizeWindow(10); }
// OpenManual gets a topic number, 1 to 6 in the order of these six handlers. It is unrelated to
// the command id: 33066 opens topic 4 and 33069 topic 6. The online, by-purpose and video manuals
// have workers of their own and take no topic.
void CInputView::OnManualShow() { m_pView->OpenManual(1); }
void CInputView::OnManualMenuIndex() { m_pView->OpenManual(2); }
void CInputView::OnManualNewFeatures() { m_pView->OpenManual(3); }
void CInputView::OnManualCutFreeSteps() { m_pView->OpenManual(4); }
void CInputView::OnManualReadValues() { m_pView->OpenManual(5); }
void CInputView::OnManualPosterSetup() { m_pView->OpenManual(6); }
void CInputView::OnManualOnline() { m_pView->OnManualOnline(); }
void CInputView::OnManualByPurpose() { m_pView->OnManualByPurpose(); }
void CInputView::OnManualVideo() { m_pView->OnManualVideo(); }
void CInputView::OnHelpLocal() { m_pView->OnHelpLocal(); }
void CInputView::OnHelpOnline() { m_pView->OnHelpOnline(); }
void CInputView::OnHelpUpgradeInfo() { m_pView->OnHelpUpgradeInfo(); }

// ---- Handed to the page view by id ----

void CInputView::OnCutFreeRegisterNew() { ForwardToView(32971); }
// The registration ids do not follow the menu order: 33073 stands between 32971 and 32972. Take
// the number from the table row, not from the neighbouring handler.
void CInputView::OnCutFreeRegisterQuick() { ForwardToView(33073); }
void CInputView::OnCutFreeFixPosition() { ForwardToView(32972); }
void CInputView::OnCutFreeFixSize() { ForwardToView(32973); }
// In numeric order 33077 to 33079 are paper, quality and overflow, while the handlers stand as
// quality, overflow and paper; easy to swap when editing.
void CInputView::OnCutFreeRenameQuality() { ForwardToView(33078); }
void CInputView::OnCutFreeRenameOverflow() { ForwardToView(33079); }
void CInputView::OnCutFreeRenamePaper() { ForwardToView(33077); }
// The ids 32936 to 32944 run in sequence from the left edge to both sizes. The conditions, at
// least two frames and a selected one, are tested in OnUpdateAlignCommand and not repeated on the
// way to the page view.
void CInputView::OnAlignLeft() { ForwardToView(32936); }
void CInputView::OnAlignHCenter() { ForwardToView(32937); }
void CInputView::OnAlignRight() { ForwardToView(32938); }
void CInputView::OnAlignTop() { ForwardToView(32939); }
void CInputView::OnAlignVCenter() { ForwardToView(32940); }
void CInputView::OnAlignBottom() { ForwardToView(32941); }
void CInputView::OnAlignWidth() { ForwardToView(32942); }
void CInputView::OnAlignHeight() { ForwardToView(32943); }
void CInputView::OnAlignSize() { ForwardToView(32944); }
// Obeys the same update rule as the run above, although 33016 lies outside its numbers.
void CInputView::OnAlignCenterPoint() { ForwardToView(33016); }
// Has an update rule of its own, because the selected frame must also be an image frame.
void CInputView::OnAlignImageRatio() { ForwardToView(33042); }
void CInputView::OnArrangeRightTop() { ForwardToView(32945); }
void CInputView::OnArrangeRightMiddle() { ForwardToView(32946); }
void CInputView::OnArrangeRightBottom() { ForwardToView(32947); }
void CInputView::OnArrangeBelowLeft() { ForwardToView(32948); }
void CInputView::OnArrangeBelowCenter() { ForwardToView(32949); }
void CInputView::OnArrangeBelowRight() { ForwardToView(32950); }
// Even spacing uses 33019 and 33020, apart from the arrangement run 32945 to 32950, but is enabled
// by the same rule.
void CInputView::OnArrangeEvenRight() { ForwardToView(33019); }
void CInputView::OnArrangeEvenDown() { ForwardToView(33020); }
// The by-amount commands 32951 to 32955 are offered in the opposite situation to the alignment
// ones: no frame selected, no multi-selection, and at least one frame present.
void CInputView::OnShiftByX() { ForwardToView(32951); }
void CInputView::OnShiftByY() { ForwardToView(32952); }
void CInputView::OnResizeWidthBy() { ForwardToView(32953); }
void CInputView::OnResizeHeightBy() { ForwardToView(32954); }
void CInputView::OnResizeBothBy() { ForwardToView(32955); }
void CInputView::OnEditFormatCopy() { ForwardToView(33133); }
// The twelve symmetry commands share three update handlers, one per kind of symmetry, so a copy, a
// move and their angle variants about the same line are enabled together.
void CInputView::OnSymCopyLeftRight() { ForwardToView(32983); }
void CInputView::OnSymCopyTopBottom() { ForwardToView(32984); }
void CInputView::OnSymCopyCenter() { ForwardToView(32985); }
void CInputView::OnSymCopyLeftRightAngle() { ForwardToView(33104); }
void CInputView::OnSymCopyTopBottomAngle() { ForwardToView(33105); }
void CInputView::OnSymCopyCenterAngle() { ForwardToView(33106); }
void CInputView::OnSymMoveLeftRight() { ForwardToView(33094); }
void CInputView::OnSymMoveTopBottom() { ForwardToView(33095); }
void CInputView::OnSymMoveCenter() { ForwardToView(33096); }
void CInputView::OnSymMoveLeftRightAngle() { ForwardToView(33097); }
// The id is 33099, not 33098: the move commands with angle run 33097, 33099, 33100.
void CInputView::OnSymMoveTopBottomAngle() { ForwardToView(33099); }
void CInputView::OnSymMoveCenterAngle() { ForwardToView(33100); }
void CInputView::OnRotateSelection180() { ForwardToView(33084); }
void CInputView::OnRotateAllFrames() { ForwardToView(33110); }
// The numbers are crossed here: 33112 turns the angle too, while 33111 belongs to the
// background-only variant below.
void CInputView::OnRotateAllFramesAngle() { ForwardToView(33112); }
void CInputView::OnRotateAllFramesBackAngle() { ForwardToView(33111); }
// The four copy-and-arrange commands need a selected frame; unlike the symmetry commands, a
// multi-selection by itself does not enable them.
void CInputView::OnCopyArrangeRight() { ForwardToView(32986); }
void CInputView::OnCopyArrangeDown() { ForwardToView(32987); }
void CInputView::OnCopyArrangeRightMulti() { ForwardToView(32988); }
void CInputView::OnCopyArrangeDownMulti() { ForwardToView(32989); }
