// The real main window for the text-entry dialog's tests, and the means to answer the dialog
// from inside its modal loop through its own controls.
#pragma once

#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "panel/dialogs/InputDlg.h"
#include "panel/dialogs/InputDlgWidgets.h"
#include "panel/InputView.h"
#include "platform/core/ColorDialog.h"
#include "platform/core/NumberPad.h"
#include "platform/core/TextCodec.h"
#include "support/ScriptedPrompt.h"
#include "view/DravinelView.h"
#include "support/ActiveWindow.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Runs f on the next text-entry dialog of mode nMode to open, from inside its modal loop. f must
// close the dialog (through its own buttons).
inline void WhenDialogOpens(int nMode, std::function<void(CInputDlg&)> f)
{
    user::WhenModal(
        [nMode](QWidget* w) {
            auto* dlg = qobject_cast<CInputDlg*>(w);
            return dlg && dlg->m_iMode == nMode;
        },
        [f](QWidget* w) { f(*qobject_cast<CInputDlg*>(w)); }, 60000);
}

inline void Click(CInputDlg& dlg, int id)
{
    auto* b = qobject_cast<QAbstractButton*>(dlg.Control(id));
    ASSERT_NE(b, nullptr) << id;
    ASSERT_TRUE(b->isVisible() && b->isEnabled()) << id;
    user::Click(b);
}

// Types text into w, which has the focus, as key presses that carry it.
inline void TypeText(QWidget* w, const QString& text)
{
    user::TypeKeys(text);
    EXPECT_TRUE(user::HasFocus(w));
}

// Puts text into the dialog's text box as a user does with any text: pasted over all of it.
inline void PasteText(CInputDlg& dlg, const QString& text)
{
    QApplication::clipboard()->setText(text);
    user::Click(dlg.m_editText);
    user::Key(Qt::Key_A, Qt::ControlModifier);
    user::Key(Qt::Key_V, Qt::ControlModifier);
}

inline QString EditText(CInputDlg& dlg)
{
    return dlg.m_editText->toPlainText();
}

// A keypad that answers from a list, and a colour dialog that picks one colour.
class ScriptedNumberPad : public INumberPad {
public:
    ScriptedNumberPad() { SetNumberPad(this); }
    ~ScriptedNumberPad() override { SetNumberPad(nullptr); }
    CString AskNumber(int, const CString& strCaption, const CString& strInitial, int nMin, int nMax, BOOL,
                      BOOL* pbCancelled) override
    {
        m_captions << ToQString(strCaption);
        m_lastMin = nMin;
        m_lastMax = nMax;
        if (pbCancelled)
            *pbCancelled = m_answer.IsEmpty();
        return m_answer.IsEmpty() ? strInitial : m_answer;
    }
    CString m_answer;
    QStringList m_captions;
    int m_lastMin = 0, m_lastMax = 0;
};

class ScriptedColor : public IColorDialog {
public:
    ScriptedColor() { SetColorDialog(this); }
    ~ScriptedColor() override { SetColorDialog(nullptr); }
    BOOL ChooseColor(COLORREF crInitial, COLORREF* pResult) override
    {
        m_initial = crInitial;
        if (!m_ok)
            return FALSE;
        *pResult = m_color;
        return TRUE;
    }
    BOOL m_ok = TRUE;
    COLORREF m_color = RGB(255, 0, 0);
    COLORREF m_initial = 0;
};

class InputDlgWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.InitInstance({}));
        frame = app.m_pMainWnd;
        pane = frame->m_pInputView;
        view = frame->m_pPageView;
        frame->resize(1000, 740);
        frame->show();
        QApplication::processEvents();
        MakeActive(frame);
    }
    void TearDown() override { frame->close(); }

    // A text frame on the page, selected and in the edit buffer.
    void AddTextFrame(const char* utf8, const char* deco = "")
    {
        doc().m_strText = J(utf8);
        doc().m_rcFrame = RECT{100, 100, 3000, 1500};
        ASSERT_EQ(doc().CreateFrame(100), 0);
        const int index = doc().m_paFrames.GetSize() - 1;
        doc().m_iCurFrame = index;
        doc().LoadFrameToBuffer(index);
        doc().m_strPartDeco = deco;
        doc().StoreBufferToFrame(index);
        pane->m_iMode = 0;
        pane->UpdateControlStates();
    }

    CDravinelDoc& doc() { return app.m_doc; }
    void ClickPane(int id)
    {
        auto* b = qobject_cast<QAbstractButton*>(pane->Control(id));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << id;
        user::Click(b);
    }

    ScriptedPrompt prompt;
    CDravinelApp app{FALSE};
    CMainFrame* frame = nullptr;
    CInputView* pane = nullptr;
    CDravinelView* view = nullptr;
};
