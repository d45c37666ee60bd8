// 印刷設定 (the print dialog's 詳細設定) opened from the main window on every kind of paper: its
// preview shows the print position page at once, with that page's radio checked.
#include "view/MainWindowFixture.h"
#include "view/JoinedA4Sheets.h"

#include "platform/gui/PrinterBackend.h"
#include "print/dialogs/InsatuSettei.h"
#include "resources/CommandIds.h"
#include "support/ControlById.h"
#include "support/OfficeAndPhotoPrinters.h"
#include "support/TenUpCardSheet.h"
#include "support/UserCommands.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QLabel>

#include <functional>
#include <memory>

namespace {

// Compares red, green and blue exactly and masks out alpha, so an opaque qRgb value matches
// whatever alpha the grabbed image stores. Blended edge pixels do not count.
int Count(const QImage& img, QRgb c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += (img.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
    return n;
}

class PrintSettingsPreview : public MainWindowFixture {
protected:
    // As a member it is constructed before SetUp runs and destroyed after TearDown, so it lasts
    // for the whole test.
    OfficeAndPhotoPrintersInUse printers;
};

TEST_F(PrintSettingsPreview, OpensOnThePrintPositionPageWithItsRadioChecked)
{
    struct Case {
        const char* name;
        std::function<void()> paper;
    };
    // The first case sets no paper and runs on the one the fixture starts with, so it stands
    // before the cases that change the same document.
    const Case cases[] = {
        {"Ａ４", [] {}},
        {"card sheet", [this] { UseTenUpCardSheet(doc(), *view); }},
        {"joined sheets", [this] { UseJoinedA4Sheets(doc()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.paper();
        AddText(RECT{100, 100, 1000, 600}, "x");
        bool seen = false;
        // Each handler is set before the action that opens its dialog: this one before the print
        // command, the inner one before the click on 1048.
        user::WhenModal([&](QWidget* modal) {
            auto* print = qobject_cast<QDialog*>(modal);
            ASSERT_TRUE(print);
            user::WhenModal<CInsatuSettei>([&](CInsatuSettei& d) {
                // Set before the assertions, because a failed ASSERT leaves only this lambda; the
                // check after the command still tells that the dialog opened.
                seen = true;
                auto* position = qobject_cast<QAbstractButton*>(d.Control(1027));
                ASSERT_TRUE(position);
                EXPECT_TRUE(position->isChecked()) << "the page shown has its radio checked";
                EXPECT_EQ(qobject_cast<QLabel*>(d.Control(1046))->text(),
                          QString::fromUtf8("印刷位置の調整　（オレンジの四角が調整後）"));
                const QImage img = d.Control(1060)->grab().toImage();
                EXPECT_GT(Count(img, qRgb(0, 0, 255)), 100) << "the unadjusted corner";
                EXPECT_GT(Count(img, qRgb(255, 128, 0)), 300) << "the adjusted sheet";
                user::Click(d.Control(2));
                // A dialog left open would keep its modal loop running, so it is closed by force
                // after the failure is recorded.
                if (d.isVisible()) {
                    ADD_FAILURE() << "印刷設定 is still open";
                    d.reject();
                }
            });
            user::Click(ControlById(print, 1048));   // 詳細設定
            user::Click(ControlById(print, 2));
            if (print->isVisible()) {
                ADD_FAILURE() << "the print dialog is still open";
                print->done(0);
            }
        });
        EXPECT_TRUE(user::ChooseCommand(frame, app.m_router.Action(ID_FILE_PRINT)));
        EXPECT_TRUE(seen) << "印刷設定 opened";
        // The cases share one document, so this case's text frame goes before the next adds its
        // own.
        doc().ClearAllFrames(TRUE);
    }
}

} // namespace
