#include "support/DialogScript.h"

#include "support/WaitUntil.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kPollMs = 10;
// A modal dialog that nobody answers is closed as a failure once it has been up this long
// (raised to the kit's deadline, see WaitUntil.h).
constexpr int kUnansweredMs = 30000;
// A dialog that opens after its wait failed still gets its answer for this long, so that a test
// that has failed ends instead of leaving the dialog waiting for input.
constexpr int kLateMs = 60000;

unsigned long long g_polls = 0;

// The dialogs whose answers run now, innermost last: the user is at them, so no script closes
// them as unanswered however long the answer takes.
std::vector<QPointer<QWidget>>& Answering()
{
    static std::vector<QPointer<QWidget>> dialogs;
    return dialogs;
}

bool IsAnswered(const QWidget* w)
{
    for (const QPointer<QWidget>& d : Answering())
        if (d == w)
            return true;
    return false;
}

// Shown and on the screen, so that it takes the user's input. Exposed, not merely visible: the
// window system hands a shown window its activation and its exposure only in a later turn of
// the event loop (the offscreen platform in the next one, a loaded machine seconds later), and
// until then the keyboard focus is still in the window below and a key typed into the dialog is
// lost (a click would arrive). The wait for it is the kit's deadline, not a few seconds.
bool TakesInput(const QWidget* w)
{
    return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

} // namespace

DialogScript::DialogScript()
{
    // Polled rather than hooked to the dialog's show: the answer must run from the dialog's own
    // event loop, once it is up and takes input, not from inside the call that shows it. A timer
    // is not called again while its answer runs, so a dialog that an answer opens is answered by
    // another script (a user::WhenModal the answer sets up), not by this one's next step.
    m_timer.setInterval(kPollMs);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Poll(); });
    m_timer.start();
}

void DialogScript::Then(Match match, Answer answer)
{
    m_steps.push_back({std::move(match), std::move(answer), -1});
}

void DialogScript::Then(const char* title, Answer answer)
{
    const QString t = QString::fromUtf8(title);
    Then([t](QWidget* w) { return w->windowTitle() == t; }, std::move(answer));
}

void DialogScript::Once(Match match, Answer answer, int waitMs)
{
    auto* script = new DialogScript;
    script->setParent(qApp);   // one that never answers goes with the application
    script->m_once = true;
    script->m_last = QApplication::activeModalWidget();
    script->m_steps.push_back({std::move(match), std::move(answer), testwait::DeadlineMs(waitMs)});
}

unsigned long long DialogScript::Polls()
{
    return g_polls;
}

void DialogScript::Poll()
{
    ++g_polls;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && !modal->isVisible())
        modal = nullptr;
    if (!m_steps.empty()) {
        const Step& step = m_steps.front();
        if (modal && modal != m_last && TakesInput(modal) && step.match(modal)) {
            Run(modal);
            return;
        }
        // The wait counts from the first poll, when the program takes events again: the work
        // before a dialog shows (a printer's settings asked of the spooler) can hold the program
        // for longer than the wait.
        if (step.waitMs >= 0) {
            if (!m_waited.isValid())
                m_waited.start();
            if (!m_failed && m_waited.elapsed() >= step.waitMs) {
                m_failed = true;
                ADD_FAILURE() << "no dialog opened within " << step.waitMs << " ms"
                              << (modal ? "; the one up is " + user::Describe(modal).toStdString() : std::string());
            }
            if (m_waited.elapsed() >= step.waitMs + testwait::DeadlineMs(kLateMs)) {
                m_steps.pop_front();
                m_waited.invalidate();
                m_failed = false;
                if (m_once) {
                    Finish();
                    return;
                }
            }
        }
    }
    Guard(modal);
}

void DialogScript::Run(QWidget* modal)
{
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    m_last = modal;
    m_waited.invalidate();
    m_failed = false;
    m_unanswered = nullptr;
    if (m_once)
        m_timer.stop();
    Answering().push_back(modal);
    step.answer(modal);
    Answering().pop_back();   // answers run inside one another, so this one is the last
    if (m_once)
        Finish();
}

void DialogScript::Guard(QWidget* modal)
{
    if (!modal || IsAnswered(modal)) {
        m_unanswered = nullptr;
        return;
    }
    if (modal != m_unanswered) {
        m_unanswered = modal;
        m_unansweredFor.start();
        return;
    }
    if (m_unansweredFor.elapsed() <= testwait::DeadlineMs(kUnansweredMs))
        return;
    ADD_FAILURE() << "unanswered dialog: " << user::Describe(modal).toStdString();
    m_unanswered = nullptr;
    if (auto* dlg = qobject_cast<QDialog*>(modal))
        dlg->done(QDialog::Rejected);
}

void DialogScript::Finish()
{
    m_timer.stop();
    deleteLater();
}
