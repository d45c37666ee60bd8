// The keypad dialog as the name entry of a borderless registration: a paper size name
// ("用紙サイズ名設定"), an overflow name ("はみ出し量の設定名") or a print-quality name ("印刷品質"),
// checked before it is taken.
#include "panel/dialogs/Suuti.h"

#include "panel/dialogs/InputDlgRules.h"
#include "paper/CutFreeRecord.h"
#include "platform/core/Prompt.h"
#include "platform/core/TextCodec.h"

#include <QLabel>
#include <QLineEdit>

// Opens the dialog for a registration and returns a record or an entered name, both through
// m_strListChoice. The caption selects the mode and is compared again in LayoutCutFreeName and
// OkCutFreeName, so it has to match their texts exactly and be set before DoModal. A refused name
// leaves the dialog open with the focus back in the edit; an accepted one goes through
// TakeCutFreeName, which stores it and closes. An empty initial record is replaced by three tabs,
// the separators of four empty names.
CString ChooseCutFreeSetting(const KeypadContext& context, int nPaperIndex, CString strCaption,
                             CString strInitial)
{
    CSuuti dlg(context);
    dlg.m_nMin = nPaperIndex;
    dlg.m_strCaption = strCaption;
    dlg.m_strListKey = strInitial.IsEmpty() ? CString("\t\t\t") : strInitial;
    return dlg.DoModal() == IDOK ? dlg.m_strListChoice : CString();
}

void CSuuti::LayoutCutFreeName()
{
    for (int id : m_builder.Ids())
        m_builder.Park(id);
    setWindowTitle(ToQString(m_strCaption));
    const bool overflow = m_strCaption == J("はみ出し量の設定名");
    const bool paperSize = m_strCaption == J("用紙サイズ名設定");
    auto* prompt = m_builder.Get<QLabel>(1101);
    prompt->setWordWrap(true);
    if (paperSize)
        prompt->setText(QString::fromUtf8("メーカー名、型番、購入店名、保管場所等\n\n用紙を区別できる名前を\n\n全角１６文字以内で入力してください"));
    else if (overflow)
        prompt->setText(QString::fromUtf8("「左端」「右から２番目」等の分かりやすい名前を\n\n全角１０文字以内で入力して下さい"));
    else
        prompt->setText(QString::fromUtf8("選択した印刷品質の名称を入力して下さい"));
    // The paper size prompt runs to five lines.
    const int extra = paperSize ? 50 : 0;
    // extra heightens the prompt and moves everything below it: for a paper size name the edit
    // lies at 130 instead of 80 and the window is 210 high instead of 160.
    m_builder.Place(1101, 15, 10, 330, 60 + extra);
    prompt->show();
    m_builder.Place(1028, 15, 80 + extra, 330, 26);
    m_builder.Place(1, 135, 120 + extra, 100, 28);
    m_builder.Place(2, 245, 120 + extra, 100, 28);
    setFixedSize(Scaled(360), Scaled(160 + extra));
    auto* edit = m_builder.Get<QLineEdit>(1028);
    edit->show();
    edit->clear();
    edit->setAttribute(Qt::WA_InputMethodEnabled, true);
    edit->setToolTip(QString::fromUtf8("あとで見ても分かるような名前を入力"));
    edit->setFocus();
}

BOOL CSuuti::OkCutFreeName()
{
    auto* edit = m_builder.Get<QLineEdit>(1028);
    const QString typed = edit->text();
    // Tested on the Unicode text before the conversion, while the character that has no Shift-JIS
    // form can still be shown in the message.
    const QString bad = FirstUnencodable(typed);
    auto refuse = [edit](const CString& text) {
        AfxMessageBox(text, MB_OK);
        edit->setFocus();
        return FALSE;
    };
    if (!bad.isEmpty())
        return refuse(UnencodableMessage(bad));
    const CString name = FromQString(typed);
    const bool overflow = m_strCaption == J("はみ出し量の設定名");
    if (m_strCaption == J("用紙サイズ名設定")) {
        // Lengths are the Shift-JIS bytes the record holds.
        if (name.IsEmpty())
            return refuse(J("用紙サイズ名を入力してください"));
        // A full-width character takes two bytes, so 32 bytes are 16 of them; half-width letters
        // take one byte and up to 32 fit.
        if (name.GetLength() > 32)
            return refuse(J("用紙サイズ名を全角１６文字以内で入力して下さい"));
        return TakeCutFreeName(name);
    }
    if (overflow && name == J("標準"))
        return refuse(J("はみ出し量を変更する場合は\n「標準」は使用できません"));
    if (name == J("○自由記述"))
        return refuse(J("この名称は使用できません"));
    // Lengths are the Shift-JIS bytes the record holds.
    if (overflow && name.GetLength() > 20)
        return refuse(J("文字数が多すぎます。\n全角１０文字以内にして下さい。"));
    // Captions other than the overflow and paper size ones come here with 12 bytes, six full-width
    // characters.
    if (!overflow && name.GetLength() > 12)
        return refuse(J("文字数が多すぎます。\n全角６文字以内にして下さい。"));
    if (name.IsEmpty())
        return refuse(m_strCaption + J("を入力してください"));
    return TakeCutFreeName(name);
}

BOOL CSuuti::TakeCutFreeName(const CString& name)
{
    auto* edit = m_builder.Get<QLineEdit>(1028);
    if (name.Find(J("　")) >= 0 || name.Find(" ") >= 0) {
        AfxMessageBox(J("空白がは使わないで下さい。"), MB_OK);
        edit->setFocus();
        return FALSE;
    }
    // A TAB, CR or LF would split the registration's names part.
    if (!IsCutFreeNameAllowed(name, TRUE)) {
        edit->setFocus();
        return FALSE;
    }
    m_strListChoice = name;
    accept();
    return TRUE;
}
