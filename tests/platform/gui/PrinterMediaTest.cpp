// The printer's own variants of a paper (borderless media of a driver): which one the settings
// name, and what is kept of a size chosen in the printer's own dialog.
#include "platform/gui/PrinterBackend.h"

#include <QPageSize>
#include <gtest/gtest.h>

namespace {

QPageSize Named(double w, double h, const char* name)
{
    return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString::fromUtf8(name), QPageSize::ExactMatch);
}

TEST(PrinterMedia, BorderlessVariantOfThePaper)
{
    const QList<QPageSize> sizes = {QPageSize(QPageSize::A4), Named(210, 297, "A4 (Borderless)"),
                                    Named(100, 148, "Postcard (Borderless)"), QPageSize(QPageSize::A5)};
    // Chosen in the dialog: a variant is kept by name, a standard size is not.
    EXPECT_EQ(MediaVariantName(sizes[1], sizes), QStringLiteral("A4 (Borderless)"));
    EXPECT_EQ(MediaVariantName(QPageSize(QPageSize::A4), sizes), QString());
    EXPECT_EQ(MediaVariantName(Named(200, 200, "Own"), sizes), QString()) << "not one of the printer's";

    PrinterSettings s;
    s.paper = DMPAPER_A4;
    s.mediaName = QStringLiteral("A4 (Borderless)");
    EXPECT_EQ(MediaVariantOf(sizes, s).name(), QStringLiteral("A4 (Borderless)"));
    s.paper = DMPAPER_A5;
    EXPECT_FALSE(MediaVariantOf(sizes, s).isValid()) << "a variant of another paper is not used";
    s.paper = DMPAPER_JAPANESE_POSTCARD;
    s.mediaName = QStringLiteral("Postcard (Borderless)");
    EXPECT_EQ(MediaVariantOf(sizes, s).name(), QStringLiteral("Postcard (Borderless)"));
    s.mediaName.clear();
    EXPECT_FALSE(MediaVariantOf(sizes, s).isValid());
}

} // namespace
