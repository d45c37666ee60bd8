// The toolbar's buttons: each a picture (the standard theme's where one names the command, the
// program's own drawing otherwise or when no theme is there), in the table's order, with the
// table's tool tips.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "resources/ToolbarResource.h"
#include "support/ScriptedPrompt.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QSvgRenderer>
#include <QToolBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Pixels that are not transparent in the icon's 16 × 16 picture.
int InkedPixels(const QIcon& icon)
{
    const QImage img = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += qAlpha(img.pixel(x, y)) > 0 ? 1 : 0;
    return n;
}

TEST(Toolbar, EveryButtonShowsAPictureInTheTablesOrderWithItsToolTip)
{
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    QToolBar* bar = app.m_pMainWnd->findChild<QToolBar*>("toolbar128");
    ASSERT_NE(bar, nullptr);
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(size_t(actions.size()), Toolbar128().size());
    for (int i = 0; i < actions.size(); ++i) {
        const ToolbarButton& b = Toolbar128()[size_t(i)];
        QAction* a = actions[i];
        if (b.id == 0) {
            EXPECT_TRUE(a->isSeparator()) << i;
            continue;
        }
        EXPECT_EQ(a, app.m_router.Action(b.id)) << b.id;
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(b.tooltip)) << b.id;
        EXPECT_FALSE(a->icon().isNull()) << b.id;
        EXPECT_GT(InkedPixels(a->icon()), 10) << b.id;
    }
    // Where the standard theme is installed (the set-up script installs it), it draws the
    // commands it names, and the program draws its own.
    if (QFile::exists("/usr/share/icons/Adwaita/index.theme")) {
        EXPECT_EQ(app.m_router.Action(57603)->icon().name(), QString("document-save"));
        EXPECT_EQ(app.m_router.Action(57643)->icon().name(), QString("edit-undo"));
    }
    EXPECT_TRUE(app.m_router.Action(32841)->icon().name().isEmpty());
    app.m_pMainWnd->close();
}

TEST(Toolbar, TheProgramsOwnPicturesStandInWithoutATheme)
{
    // Each drawing exists, is a valid picture and differs from every other.
    QSet<QByteArray> seen;
    for (const ToolbarButton& b : Toolbar128()) {
        if (b.id == 0)
            continue;
        const QString path = ToolbarOwnIconPath(b.id);
        ToolbarIcon(b.id); // makes the resources available
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << b.id << " " << path.toStdString();
        const QByteArray bytes = f.readAll();
        EXPECT_FALSE(seen.contains(bytes)) << b.id;
        seen.insert(bytes);
        EXPECT_TRUE(QSvgRenderer(bytes).isValid()) << b.id;
    }
    EXPECT_TRUE(ToolbarIcon(12345).isNull());
    EXPECT_TRUE(ToolbarOwnIconPath(12345).isEmpty());

    // No theme anywhere: every button still has its picture, the program's own.
    const QStringList paths = QIcon::themeSearchPaths();
    const QStringList fallback = QIcon::fallbackSearchPaths();
    QIcon::setThemeSearchPaths({});
    QIcon::setFallbackSearchPaths({});
    for (const ToolbarButton& b : Toolbar128()) {
        if (b.id == 0)
            continue;
        const QIcon icon = ToolbarIcon(b.id);
        EXPECT_FALSE(icon.isNull()) << b.id;
        EXPECT_TRUE(icon.name().isEmpty()) << b.id << " " << icon.name().toStdString();
        EXPECT_GT(InkedPixels(icon), 10) << b.id;
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackSearchPaths(fallback);
}

// A disabled button's picture, on ordinary and on doubled screens: as large as the enabled
// one, every pixel grey, and faint (a third of full strength at most).
TEST(Toolbar, DisabledPicturesAreGreyAndFaintAtEveryScale)
{
    for (const unsigned id : {57634u, 57637u, 32841u}) {   // コピー, 貼り付け, one of the program's own
        const QIcon icon = ToolbarIcon(id);
        for (const qreal dpr : {1.0, 2.0}) {
            SCOPED_TRACE(std::to_string(id) + " at " + std::to_string(dpr));
            const QImage normal = icon.pixmap(QSize(16, 16), dpr, QIcon::Normal).toImage();
            const QImage greyed =
                icon.pixmap(QSize(16, 16), dpr, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
            EXPECT_EQ(greyed.size(), normal.size());
            int strongest = 0, inked = 0;
            for (int y = 0; y < greyed.height(); ++y)
                for (int x = 0; x < greyed.width(); ++x) {
                    const QRgb p = greyed.pixel(x, y);
                    strongest = std::max(strongest, qAlpha(p));
                    inked += qAlpha(p) > 0 ? 1 : 0;
                    ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
                }
            EXPECT_GT(inked, 10);
            EXPECT_LE(strongest, 255 / 3);
        }
    }
}

} // namespace
