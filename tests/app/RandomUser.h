// A random but plausible user for the random-input test: each Step() sends one user event to the
// window the user would act on (the open menu, else the modal dialog, else the main window), at a
// position inside it, through the window system as real input arrives: clicks, double clicks and
// drags on the page and the pane, the right button, menus opened by keyboard, keys (Enter,
// Escape, Tab, Delete, Ctrl+Z, Ctrl+Y, ...), ASCII typing and Japanese committed by the input
// method. Each event is described to the log first.
#pragma once

#include "app/MainFrame.h"
#include "panel/InputView.h"
#include "view/DravinelView.h"

#include <QAbstractButton>
#include <QAbstractPrintDialog>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSlider>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

namespace randomtest {

class RandomUser {
public:
    using Log = std::function<void(const QString&)>;

    RandomUser(std::mt19937& rng, CMainFrame* frame, Log log) : m_rng(rng), m_frame(frame), m_log(std::move(log)) {}

    // The window the user's next event goes to.
    QWidget* Target() const
    {
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        // A dialog still on the screen is on top of the main window even where the toolkit no
        // longer counts it as the active modal one (between its show and its own event loop).
        if (QDialog* dialog = ShownDialog())
            return dialog;
        return m_frame;
    }

    // The last shown dialog of the program's windows, if any.
    static QDialog* ShownDialog()
    {
        QDialog* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                shown = d;
        return shown;
    }

    // Every window of the program and its state, for a report.
    static QString WindowStates()
    {
        QString out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() || w->isVisible())
                out += QStringLiteral("  %1 visible %2 modal %3 active %4 handle-visible %5\n")
                           .arg(Name(w)).arg(w->isVisible()).arg(w->isModal()).arg(w->isActiveWindow())
                           .arg(w->windowHandle() && w->windowHandle()->isVisible());
        QWidget* modal = QApplication::activeModalWidget();
        out += QStringLiteral("  active modal: %1\n").arg(modal ? Name(modal) : QStringLiteral("none"));
        return out;
    }

    // A dialog of the system (not of the program) is only ever closed with Escape.
    static bool IsSystemDialog(QWidget* w)
    {
        return qobject_cast<QFileDialog*>(w) || qobject_cast<QAbstractPrintDialog*>(w) || qobject_cast<QColorDialog*>(w) ||
               qobject_cast<QPageSetupDialog*>(w);
    }

    void Step()
    {
        QWidget* target = Target();
        if (!target || !target->isVisible() || !target->windowHandle())
            return;
        Activate(target);
        if (IsSystemDialog(target)) {
            Key(target, Qt::Key_Escape, Qt::NoModifier);
            return;
        }
        if (auto* menu = qobject_cast<QMenu*>(target)) {
            MenuStep(menu);
            return;
        }
        const int r = Below(100);
        if (r < 24)
            Click(target, Spot(target), Qt::LeftButton);
        else if (r < 30)
            DoubleClick(target, Spot(target));
        else if (r < 40)
            Drag(target);
        else if (r < 46)
            Click(target, Spot(target), Qt::RightButton);
        else if (r < 62)
            Key(target, PickKey(), Qt::NoModifier, true);
        else if (r < 70)
            Shortcut(target);
        else if (r < 78)
            TypeAscii(target);
        else if (r < 85)
            TypeJapanese();
        else if (r < 94 && target == m_frame)
            OpenMenuByKeyboard(target);
        else if (r < 97)
            Key(target, Qt::Key_Tab, Below(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
        else
            Wait();
    }

    // Closes what is open (menus and dialogs) with Escape, as a user does at the end; false when
    // nothing is open any more.
    bool CloseOne()
    {
        QWidget* target = Target();
        if (!target || target == m_frame)
            return false;
        Activate(target);
        Key(target, Qt::Key_Escape, Qt::NoModifier);
        return true;
    }

private:
    int Below(int n) { return n <= 0 ? 0 : int(m_rng() % unsigned(n)); }

    static QString Name(QWidget* w)
    {
        const QString title = w->windowTitle();
        return QStringLiteral("%1 \"%2\"").arg(w->metaObject()->className(), title);
    }

    static void Activate(QWidget* target)
    {
        QWidget* window = target->window();
        if (!window->isActiveWindow() && !qobject_cast<QMenu*>(window)) {
            window->activateWindow();
            if (!window->isActiveWindow())
                QApplication::setActiveWindow(window);
        }
    }

    // The controls a user would aim at inside a window.
    static std::vector<QWidget*> Controls(QWidget* root)
    {
        std::vector<QWidget*> out;
        for (QWidget* w : root->findChildren<QWidget*>()) {
            if (!w->isVisible() || w->width() < 2 || w->height() < 2 || w->window() != root->window())
                continue;
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
                qobject_cast<QListWidget*>(w) || qobject_cast<QSlider*>(w) || w->property("controlId").isValid())
                out.push_back(w);
        }
        return out;
    }

    // A point inside widget w, in its window's coordinates.
    QPoint Inside(QWidget* w)
    {
        // Only the part of a widget that shows: a scrolled one may be larger than its window.
        QRect r = w->visibleRegion().boundingRect();
        if (r.isEmpty())
            r = w->rect();
        const QPoint local(r.x() + Below(std::max(1, r.width())), r.y() + Below(std::max(1, r.height())));
        const QPoint at = w->mapTo(w->window(), local);
        const QSize size = w->window()->size();
        return QPoint(std::clamp(at.x(), 0, size.width() - 1), std::clamp(at.y(), 0, size.height() - 1));
    }

    // Where the user aims: a control of the window, the page, the pane or anywhere in it.
    QPoint Spot(QWidget* target)
    {
        QWidget* window = target->window();
        const int r = Below(100);
        if (window == m_frame) {
            if (r < 40 && m_frame->m_pPageView->isVisible())
                return Inside(m_frame->m_pPageView);
            if (r < 60 && m_frame->m_pInputView->isVisible())
                return Inside(m_frame->m_pInputView);
        }
        if (r < 85) {
            const std::vector<QWidget*> controls = Controls(window);
            if (!controls.empty()) {
                QWidget* c = controls[Below(int(controls.size()))];
                const QPoint at = c->mapTo(window, c->rect().center());
                if (window->rect().contains(at))
                    return at;
            }
        }
        return Inside(window);
    }

    void Click(QWidget* target, QPoint at, Qt::MouseButton button)
    {
        QPointer<QWidget> window = target->window();
        const Qt::KeyboardModifiers mods = Below(8) == 0 ? Qt::ShiftModifier : Below(8) == 0 ? Qt::ControlModifier : Qt::NoModifier;
        m_log(QStringLiteral("%1 click at (%2,%3) mods %4 on %5")
                  .arg(button == Qt::RightButton ? "right" : "left").arg(at.x()).arg(at.y()).arg(int(mods)).arg(Name(window)));
        QTest::mouseClick(window->windowHandle(), button, mods, at);
    }

    void DoubleClick(QWidget* target, QPoint at)
    {
        QWidget* window = target->window();
        m_log(QStringLiteral("double click at (%1,%2) on %3").arg(at.x()).arg(at.y()).arg(Name(window)));
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }

    void Drag(QWidget* target)
    {
        QPointer<QWindow> window = target->window()->windowHandle();
        const QPoint from = Spot(target);
        const QPoint to = Inside(target->window());
        m_log(QStringLiteral("drag (%1,%2) -> (%3,%4) on %5").arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y())
                  .arg(Name(target->window())));
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        const int steps = 1 + Below(6);
        for (int i = 1; i <= steps && window; ++i)
            QTest::mouseMove(window, from + (to - from) * i / steps);
        if (window)
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    }

    Qt::Key PickKey()
    {
        static const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Delete,
                                       Qt::Key_Backspace, Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down,
                                       Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Space,
                                       Qt::Key_F1, Qt::Key_F2, Qt::Key_Insert};
        return keys[Below(int(std::size(keys)))];
    }

    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers mods, bool randomMods = false)
    {
        if (randomMods) {
            const int r = Below(10);
            mods = r == 0 ? Qt::ShiftModifier : r == 1 ? Qt::ControlModifier : Qt::NoModifier;
        }
        QPointer<QWidget> window = target->window();
        m_log(QStringLiteral("key %1 mods %2 to %3").arg(QKeySequence(key).toString()).arg(int(mods)).arg(Name(window)));
        QTest::keyClick(window->windowHandle(), key, mods);
    }

    // The editing shortcuts, as the menus' accelerators.
    void Shortcut(QWidget* target)
    {
        static const Qt::Key keys[] = {Qt::Key_Z, Qt::Key_Y, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_A,
                                       Qt::Key_S, Qt::Key_N, Qt::Key_O, Qt::Key_P};
        Key(target, keys[Below(int(std::size(keys)))], Qt::ControlModifier);
    }

    void TypeAscii(QWidget* target)
    {
        static const char* const texts[] = {"abc", "123", "-5", "0", "99999", "Hello World", "a\tb", "1.5", "%d%s", " "};
        const char* text = texts[Below(int(std::size(texts)))];
        QPointer<QWidget> window = target->window();
        m_log(QStringLiteral("type \"%1\" to %2").arg(QString::fromLatin1(text)).arg(Name(window)));
        for (const char* c = text; *c && window && window->windowHandle(); ++c)
            QTest::keyClick(window->windowHandle(), *c);
    }

    // The input method commits a whole word to the focused input.
    void TypeJapanese()
    {
        static const char* const texts[] = {"あいう", "漢字テスト", "ｶﾀｶﾅ", "①②", "髙﨑", "ー～", "全角　空白", "é€"};
        const QString text = QString::fromUtf8(texts[Below(int(std::size(texts)))]);
        QObject* focus = QGuiApplication::focusObject();
        if (!focus)
            return;
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(focus, &query);
        if (!query.value(Qt::ImEnabled).toBool())
            return;
        m_log(QStringLiteral("input method commits \"%1\" to %2").arg(text, focus->metaObject()->className()));
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(focus, &commit);
    }

    // Alt and a menu's letter opens it; the arrows and Enter go on in MenuStep.
    void OpenMenuByKeyboard(QWidget* target)
    {
        static const Qt::Key letters[] = {Qt::Key_F, Qt::Key_E, Qt::Key_V, Qt::Key_H};
        Key(target, letters[Below(int(std::size(letters)))], Qt::AltModifier);
    }

    void MenuStep(QMenu* menu)
    {
        const int r = Below(100);
        if (r < 45)
            Key(menu, Qt::Key_Down, Qt::NoModifier);
        else if (r < 52)
            Key(menu, Qt::Key_Up, Qt::NoModifier);
        else if (r < 64)
            Key(menu, Qt::Key_Right, Qt::NoModifier);
        else if (r < 70)
            Key(menu, Qt::Key_Left, Qt::NoModifier);
        else if (r < 85)
            Key(menu, Qt::Key_Return, Qt::NoModifier);
        else if (r < 92)
            Key(menu, Qt::Key_Escape, Qt::NoModifier);
        else
            Click(menu, Inside(menu), Qt::LeftButton);
    }

    void Wait()
    {
        m_log(QStringLiteral("wait"));
        QTest::qWait(30);
    }

    std::mt19937& m_rng;
    CMainFrame* m_frame;
    Log m_log;
};

} // namespace randomtest
