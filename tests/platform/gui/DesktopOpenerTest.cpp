// The desktop opener: xdg-open gets the address as Qt would hand it over, a missing opener is
// told at once, one that fails at once is told from the event loop, and one that ends later
// (it waited for the viewer it started) is no failure. The desktop is asked which program it
// has for a file type, and only its plain answer of none counts as none.
#include "platform/gui/DesktopOpener.h"
#include "support/FakeOpener.h"
#include "support/WaitUntil.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QUrl SomeFile(const QTemporaryDir& dir)
{
    const QString path = dir.path() + QString::fromUtf8("/説明 書#1.pdf");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    return QUrl::fromLocalFile(path);
}

TEST(DesktopOpener, HandsTheFileToXdgOpenAndToldNoFailure)
{
    QTemporaryDir dir;
    const QUrl url = SomeFile(dir);
    FakeOpener opener(0);
    int failures = 0;
    ASSERT_TRUE(OpenWithDesktop(url, [&] { ++failures; }, 500));
    ASSERT_TRUE(testwait::WaitUntil([&] { return !opener.Opened().isEmpty(); }));
    const QStringList opened = opener.Opened();
    ASSERT_EQ(opened.size(), 1);
    // The name with its space, "#" and Japanese letters comes back whole.
    EXPECT_EQ(QUrl::fromEncoded(opened[0].toUtf8()).toLocalFile(), url.toLocalFile());
    ASSERT_TRUE(testwait::WaitUntil([&] { return opener.Ended(); })) << "the program reaps the opener";
    EXPECT_EQ(failures, 0);
}

TEST(DesktopOpener, FailuresWithinTheWatchAreToldOnceLaterExitsAreNot)
{
    QTemporaryDir dir;
    const QUrl url = SomeFile(dir);
    // A watch that must see the opener's end is as long as the waits of the tests, so that a
    // loaded machine still sees it inside; an end that must come after the watch waits for the
    // test to let the opener go once the watch is over.
    const int kLongWatchMs = testwait::DeadlineMs(), kShortWatchMs = 500;
    struct Case { int exitCode; bool afterTheWatch; int failures; } cases[] = {
        {4, false, 1},  // no program for the file type: xdg-open ends at once with an error
        {1, true, 0},   // the viewer ran in the foreground and ended with an error later
        {0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exitCode);
        FakeOpener opener(c.exitCode, true, c.afterTheWatch ? FakeOpener::kUntilReleased : "0");
        int failures = 0;
        const int watchMs = c.afterTheWatch ? kShortWatchMs : kLongWatchMs;
        ASSERT_TRUE(OpenWithDesktop(url, [&] { ++failures; }, watchMs));
        QElapsedTimer since;   // started after the watch's own clock
        since.start();
        ASSERT_TRUE(testwait::WaitUntil([&] { return !opener.Opened().isEmpty(); })) << "the opener runs";
        if (c.afterTheWatch) {
            ASSERT_TRUE(testwait::WaitUntil([&] { return since.elapsed() > watchMs; }));
            opener.Release();
        }
        ASSERT_TRUE(testwait::WaitUntil([&] { return opener.Ended(); })) << "the program reaps the opener";
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(opener.Opened().size(), 1);
    }
}

TEST(DesktopOpener, NoOpenerOnPathIsToldAtOnce)
{
    QTemporaryDir dir;
    FakeOpener none(0, false);
    EXPECT_TRUE(DesktopOpenerPath().isEmpty());
    int failures = 0;
    EXPECT_FALSE(OpenWithDesktop(SomeFile(dir), [&] { ++failures; }));
    // Nothing was started to tell it later: what the call posted has been handled.
    ASSERT_TRUE(testwait::RoundTrip());
    EXPECT_EQ(failures, 0) << "told by the result, not again later";
}

TEST(DesktopOpener, TheDesktopsProgramForATypeIsNoneOnlyWhenItSaysSo)
{
    struct Case {
        const char* name; bool queryInstalled; int exitCode; int hangSeconds; const char* type; DesktopViewer expected;
    } cases[] = {
        {"registered", true, 0, 0, "text/html", DesktopViewer::Registered},
        {"another type registered", true, 0, 0, "application/pdf", DesktopViewer::None},
        // A desktop's own query that fails (KDE's ends with 4 when it finds nothing) is no answer.
        {"query failed", true, 4, 0, "application/pdf", DesktopViewer::Unknown},
        {"query hangs past the deadline", true, 0, 30, "text/html", DesktopViewer::Unknown},
        {"no xdg-mime", false, 0, 0, "text/html", DesktopViewer::Unknown},
    };
    for (const Case& c : cases) {
        FakeOpener opener(0);
        if (c.queryInstalled)
            opener.AnswerDefaults({"text/html=web-browser.desktop"}, c.exitCode, c.hangSeconds);
        // A query that answers gets the tests' deadline, so that a loaded machine still hears it;
        // the one that hangs a short deadline to run past.
        const int deadlineMs = c.hangSeconds > 0 ? 1000 : testwait::DeadlineMs();
        EXPECT_EQ(DesktopViewerFor(QString::fromLatin1(c.type), deadlineMs), c.expected) << c.name;
        if (c.queryInstalled)
            EXPECT_EQ(opener.Queried(), QStringList{QString("query default ") + c.type}) << c.name;
        EXPECT_TRUE(opener.Opened().isEmpty()) << c.name;
    }
}

} // namespace
