// The printer's own settings window, reached from プロパティ and from the registration wizard:
// it only sets the printer up, so its accepting button reads OK and Cancel leaves the settings.
#include "print/dialogs/PrinterProperties.h"

#include "support/ScriptedPrompt.h"
#include "support/SpoolerQueue.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <gtest/gtest.h>

TEST(PrinterProperties, TheAcceptingButtonReadsOk)
{
    spooler::QueueSession session("props");
    if (!session.Ready())
        GTEST_SKIP() << "no test print queue";
    ScriptedPrompt prompt;
    const int copies = ThePrinter().Settings().copies;
    QStringList accepting;
    user::WhenModal([&](QWidget* dlg) {
        for (QDialogButtonBox* box : dlg->findChildren<QDialogButtonBox*>())
            for (QAbstractButton* b : box->buttons())
                if (box->buttonRole(b) == QDialogButtonBox::AcceptRole && b->isVisible())
                    accepting << b->text();
        user::Key(Qt::Key_Escape);
    });
    EXPECT_FALSE(ShowPrinterProperties(nullptr)) << "Escape is Cancel";
    EXPECT_EQ(accepting, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(ThePrinter().Settings().copies, copies);
}
