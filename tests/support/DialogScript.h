// Answers the modal dialogs of a command in order, each once it is the active modal window; a
// dialog nobody answers is closed as a failure after 30 s, so that it cannot hold the test.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>

class DialogScript {
public:
    using Match = std::function<bool(QWidget*)>;
    DialogScript()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }
    void Then(Match match, std::function<void(QWidget*)> answer) { m_steps.push_back({std::move(match), std::move(answer)}); }
    void Then(const char* title, std::function<void(QWidget*)> answer)
    {
        const QString t = QString::fromUtf8(title);
        Then([t](QWidget* w) { return w->windowTitle() == t; }, std::move(answer));
    }
    bool Done() const { return m_steps.empty(); }

private:
    void Poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            m_waiting.invalidate();
            return;
        }
        const bool expected = !m_steps.empty() && modal != m_last && m_steps.front().first(modal);
        if (!expected) {
            // A dialog nobody answers would hold the test for ever: close it as a failure.
            if (!m_waiting.isValid())
                m_waiting.start();
            else if (m_waiting.elapsed() > 30000) {
                ADD_FAILURE() << "unanswered dialog: " << modal->windowTitle().toStdString();
                m_waiting.invalidate();
                if (auto* dlg = qobject_cast<QDialog*>(modal))
                    dlg->done(QDialog::Rejected);
            }
            return;
        }
        m_waiting.invalidate();
        auto step = std::move(m_steps.front());
        m_steps.pop_front();
        m_last = modal;
        step.second(modal);
    }
    QTimer m_timer;
    std::deque<std::pair<Match, std::function<void(QWidget*)>>> m_steps;
    // The dialog answered last, until it goes: the next one may be made at the same address.
    QPointer<QWidget> m_last;
    QElapsedTimer m_waiting;   // since the active dialog is one the script does not answer
};
