// A profile whose every number was edited to the ends of the int range (or to -1): the program
// starts with its window in sight, reads documents with its own limits, and paper setup opens
// with the ranges of the default paper.
#include "app/DravinelApp.h"
#include "app/MainFrame.h"
#include "document/DravinelDoc.h"
#include "paper/dialogs/Kakudo.h"
#include "platform/core/Profile.h"
#include "resources/CommandIds.h"
#include "support/ScriptedPrompt.h"
#include "view/DravinelView.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <climits>

namespace {

void WriteEveryRangedValue(int value)
{
    for (const CString& key : profile::RangedIntKeys())
        profile::WriteInt(key, value);
    profile::Flush();
}

class ProfileExtremes : public ::testing::TestWithParam<int> {};

TEST_P(ProfileExtremes, StartOpenAndPaperSetupUseTheDefaults)
{
    WriteEveryRangedValue(GetParam());
    ScriptedPrompt prompt;
    CDravinelApp app(FALSE);
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.m_pMainWnd;
    QApplication::processEvents();
    EXPECT_EQ(frame->width(), 1024);
    EXPECT_EQ(frame->height(), 740);
    EXPECT_EQ(app.m_doc.m_nFrameLimit, 100);
    EXPECT_EQ(app.m_doc.m_nCharLimit, 1500);
    EXPECT_EQ(app.m_doc.m_nJoinLimit, 16);
    EXPECT_EQ(app.m_doc.m_iPaperWidth, 4961);
    EXPECT_EQ(app.m_doc.m_iPrintScale, 10000);

    // Paper setup on the default A4 paper: margins up to the paper, adjustments of its size.
    bool ran = false;
    QStringList labels;
    user::WhenModal<CKakudo>([&](CKakudo& dlg) {
        ran = true;
        for (int id : {1055, 1056, 1054, 1063, 1112, 1113})
            labels << qobject_cast<QLabel*>(dlg.Control(id))->text();
        user::Click(dlg.Control(2));
        if (dlg.isVisible())
            dlg.done(0);
    });
    app.m_router.Execute(ID_FILE_PAGE_SETUP);
    ASSERT_TRUE(ran) << "no paper setup dialog";
    ASSERT_EQ(labels.size(), 6);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(labels[i].contains(QString::fromUtf8("～ －"))) << labels[i].toStdString();
    EXPECT_TRUE(labels[4].contains(QString::fromUtf8("２９７．０")) || labels[4].contains("297"))
        << labels[4].toStdString();
    frame->close();
}

INSTANTIATE_TEST_SUITE_P(Values, ProfileExtremes, ::testing::Values(INT_MAX, INT_MIN, -1));

} // namespace
