// Answers the modal dialogs of a command in order, each once it is the active modal window and
// takes input, from that dialog's own event loop. This is the one way the tests answer a dialog:
// user::WhenModal is a script of one answer. While a script lives, a modal dialog that nobody
// answers and that stays up for the kit's deadline (30 s and more, see WaitUntil.h) is closed as
// a failure, so that it cannot hold the test.
#pragma once

#include "support/UserInput.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

class DialogScript : QObject {
public:
    using Match = std::function<bool(QWidget*)>;
    using Answer = std::function<void(QWidget*)>;
    DialogScript();

    // The next dialog `match` takes (or, by its caption, the next one of that title) gets
    // `answer`; the steps wait for their dialogs for as long as the script lives. One dialog
    // can be answered by two steps when another was answered between them (a dialog the first
    // answer opens from it, say).
    void Then(Match match, Answer answer);
    void Then(const char* title, Answer answer);
    // Every step has been answered.
    bool Done() const { return m_steps.empty(); }
    // How many times the scripts have looked at the dialogs up, all together: a test of the
    // scripts waits for it to grow to know that they had a dialog before them.
    static unsigned long long Polls();

private:
    friend void user::WhenModal(std::function<bool(QWidget*)> match,
                                std::function<void(QWidget*)> answer, int waitMs);
    struct Step {
        Match match;
        Answer answer;
        int waitMs;   // the deadline the step was given; < 0: no limit
    };
    // user::WhenModal: a script of one step, owned by the application, that ends with its
    // answer or, when its wait failed, twice the kit's deadline later.
    static void Once(Match match, Answer answer, int waitMs);
    void Poll();
    void Run(QWidget* modal);
    // Closes a dialog that nobody answers once it has been up for too long.
    void Guard(QWidget* modal);
    void Finish();

    QTimer m_timer;
    std::deque<Step> m_steps;
    bool m_once = false;
    // The dialog answered last, while it is there (for a script of one answer: the one up when
    // it was made); the next one may be made at the same address.
    QPointer<QWidget> m_last;
    QElapsedTimer m_waited;            // the first step's wait, from the first poll
    bool m_failed = false;             // that wait has run out
    QPointer<QWidget> m_unanswered;    // the modal dialog up that no answer is running for
    QElapsedTimer m_unansweredFor;
};
