// The running program under thousands of random user events (see RandomUser.h), with every outside
// service answered at random in the test's own folder. It passes when the program neither
// crashes, nor reports an internal error, nor (under the sanitizers) touches memory it must not.
//   LUPOKA_RANDOM_SEED     the seed (default 1; "random" takes one from the clock)
//   LUPOKA_RANDOM_EVENTS   how many events (default 10000; 0 for no limit)
//   LUPOKA_RANDOM_SECONDS  at most this long (default 0, no limit)
//   LUPOKA_RANDOM_TRACE=1  every event printed as it is sent
// A failure prints the seed, the number of the event and the events before it: the same seed and
// event count replay it.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "platform/core/TextCodec.h"
#include "support/TestEnvironment.h"
#include "support/WaitUntil.h"

#include "RandomServices.h"
#include "RandomUser.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Opened addresses end here instead of in a browser or a viewer.
class UrlSink : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

long long EnvNumber(const char* name, long long fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::strtoll(v, nullptr, 10) : fallback;
}

unsigned Seed()
{
    const char* v = std::getenv("LUPOKA_RANDOM_SEED");
    if (v && std::string(v) == "random")
        return unsigned(std::chrono::steady_clock::now().time_since_epoch().count());
    return unsigned(EnvNumber("LUPOKA_RANDOM_SEED", 1));
}

// The run's events, the last ones kept for the report.
struct EventLog {
    unsigned seed = 0;
    std::atomic<long long> count{0};
    bool trace = false;
    std::deque<std::string> recent;
    void Add(const QString& line)
    {
        if (!line.startsWith(' ') && !line.startsWith('-'))
            ++count;
        recent.push_back(QStringLiteral("#%1 %2").arg(count.load()).arg(line).toStdString());
        if (trace)
            std::fprintf(stderr, "%s\n", recent.back().c_str());
        if (recent.size() > 400)
            recent.pop_front();
    }
    void Print() const
    {
        std::fprintf(stderr, "random input: seed %u, at event %lld; replay with LUPOKA_RANDOM_SEED=%u "
                             "LUPOKA_RANDOM_EVENTS=%lld. The events before:\n", seed, count.load(), seed, count.load());
        for (const std::string& s : recent)
            std::fprintf(stderr, "  %s\n", s.c_str());
        std::fflush(stderr);
    }
};

EventLog g_log;

// A crash or a sanitizer report ends the process: the events are printed on the way out.
void PrintOnDeath() { g_log.Print(); }
// Events stop when the program hangs: a watch thread that sees no event for two minutes has the
// main thread print the events and end the run, long before the test's time-out would.
void OnNoProgress(int)
{
    std::fprintf(stderr, "random input: no event for 120 s, the program hangs\n");
    g_log.Print();
    std::_Exit(1);
}

class HangWatch {
public:
    HangWatch() : m_main(pthread_self())
    {
        std::signal(SIGUSR1, OnNoProgress);
        // No event for this long is a hang (scaled as the waits of the tests are).
        const auto kNoProgress = std::chrono::milliseconds(testwait::DeadlineMs(120000));
        m_thread = std::thread([this, kNoProgress] {
            long long last = -1;
            auto since = std::chrono::steady_clock::now();
            std::unique_lock<std::mutex> lock(m_mutex);
            while (!m_cv.wait_for(lock, std::chrono::seconds(1), [this] { return m_stop; })) {
                const long long now = g_log.count.load();
                if (now != last) {
                    last = now;
                    since = std::chrono::steady_clock::now();
                } else if (std::chrono::steady_clock::now() - since > kNoProgress) {
                    pthread_kill(m_main, SIGUSR1);
                    return;
                }
            }
        });
    }
    ~HangWatch()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_cv.notify_one();
        m_thread.join();
    }

private:
    pthread_t m_main;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_stop = false;
};

#if defined(__SANITIZE_ADDRESS__)
void PrintEventsWhenTheProcessDies() { __sanitizer_set_death_callback(PrintOnDeath); }
#else
void OnSignal(int sig)
{
    PrintOnDeath();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}
void PrintEventsWhenTheProcessDies()
{
    for (int sig : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, OnSignal);
}
#endif

TEST(RandomInput, ProgramSurvivesRandomUserEvents)
{
    g_log.seed = Seed();
    g_log.trace = EnvNumber("LUPOKA_RANDOM_TRACE", 0) != 0;
    const long long events = EnvNumber("LUPOKA_RANDOM_EVENTS", 10000);
    const long long seconds = EnvNumber("LUPOKA_RANDOM_SECONDS", 0);
    std::printf("random input: seed %u, %lld events, %lld s\n", g_log.seed, events, seconds);
    PrintEventsWhenTheProcessDies();
    HangWatch watch;
    std::mt19937 rng(g_log.seed);
    const auto log = [](const QString& line) { g_log.Add(line); };

    UrlSink urls;
    for (const char* scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::setUrlHandler(scheme, &urls, "open");
    QElapsedTimer clock;
    clock.start();
    const auto spent = [&] {
        return (events > 0 && g_log.count >= events) || (seconds > 0 && clock.elapsed() >= seconds * 1000);
    };

    // Sessions of the program: when the user ends it (終了), it starts anew.
    int sessions = 0;
    QStringList internalErrors;
    while (!spent() && !::testing::Test::HasFatalFailure()) {
        ++sessions;
        randomtest::RandomServices services(rng, testenv::HomeFolder() + "/random-input", log);
        {
            CDravinelApp app(FALSE);
            ASSERT_TRUE(app.InitInstance({}));
            CMainFrame* frame = app.m_pMainWnd;
            frame->resize(1000, 740);
            frame->show();
            QApplication::processEvents();
            log(QStringLiteral("-- the program starts (session %1)").arg(sessions));

            randomtest::RandomUser user(rng, frame, log);
            QEventLoop loop;
            bool closing = false;
            int closeTries = 0;
            int strandedTries = 0;
            // Each step schedules the next one before its event, so the steps go on inside the
            // modal loops that dialogs and menus run. A user's next event waits for the program to
            // wait for input: a step that fires while the one before is still being delivered
            // (inside the toolkit's own event flushing, no new loop begun) is put off.
            std::vector<int> stepLevels;
            std::function<void()> step = [&] {
                const int level = QThread::currentThread()->loopLevel();
                if (!stepLevels.empty() && level <= stepLevels.back()) {
                    QTimer::singleShot(1, &loop, step);
                    return;
                }
                stepLevels.push_back(level);
                const auto done = qScopeGuard([&] { stepLevels.pop_back(); });
                if (!closing && (spent() || !frame->isVisible()))
                    closing = true;
                if (closing) {
                    if (++closeTries < 200 && user.CloseOne()) {
                        QTimer::singleShot(1, &loop, step);
                        return;
                    }
                    // A dialog that Escape does not close would hold its own event loop, and the
                    // run, for ever: it is reported and ended so that the run ends.
                    if (QDialog* stuck = randomtest::RandomUser::ShownDialog()) {
                        ADD_FAILURE() << "a dialog stays open after Escape: "
                                      << stuck->metaObject()->className() << " \""
                                      << stuck->windowTitle().toStdString() << "\"";
                        stuck->done(QDialog::Rejected);
                        QTimer::singleShot(1, &loop, step);
                        return;
                    }
                    // Nothing left on the screen, yet a loop below this one still runs: a dialog
                    // waits with no window for the user to answer it.
                    if (QThread::currentThread()->loopLevel() > 1) {
                        if (++strandedTries == 1)
                            ADD_FAILURE() << "an event loop still runs with nothing open on the screen:\n"
                                          << randomtest::RandomUser::WindowStates().toStdString();
                        if (strandedTries < 50) {
                            QTimer::singleShot(20, &loop, step);
                            return;
                        }
                    }
                    loop.quit();
                    return;
                }
                QTimer::singleShot(1, &loop, step);
                user.Step();
            };
            QTimer::singleShot(0, &loop, step);
            loop.exec();
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "a dialog stays open after Escape";
            app.m_doc.m_bMergeDirty = 0;
            if (frame->isVisible())
                frame->close();
        }
        for (const QString& t : services.shown)
            if (t.startsWith(QString::fromUtf8("処理を続けられないため操作を取り消しました。")))
                internalErrors << t;
        if (!internalErrors.isEmpty())
            break;
    }
    for (const char* scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(scheme);
    EXPECT_TRUE(internalErrors.isEmpty()) << internalErrors.join("\n").toStdString();
    std::printf("random input: %lld events in %d sessions, %.1f s\n", g_log.count.load(), sessions, clock.elapsed() / 1000.0);
    if (::testing::Test::HasFailure())
        g_log.Print();
}

} // namespace

#include "RandomInputTest.moc"
