#include "platform/gui/DialogBuilder.h"
#include "support/UserInput.h"
#include "support/WaitUntil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DialogBuilder, ScalesLikeTheWindowsRule)
{
    struct Case { int v, dpi, expected; } cases[] = {
        {390, 96, 390}, {390, 120, 488}, {390, 144, 585}, {1, 120, 1}, {75, 144, 113}, {0, 200, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleForDpi(c.v, c.dpi), c.expected) << c.v << "@" << c.dpi;
}

TEST(DialogBuilder, BuildsFindsAndGroupsControls)
{
    QDialog dlg;
    DialogBuilder b(&dlg, 120);
    b.Build({
        {1, ControlClass::DefPushButton, "OK", 209, 346, 75, 23},
        {1045, ControlClass::CheckBox, "簡易差込枠にする", 26, 336, 114, 15, kDisabled},
        {1027, ControlClass::RadioButton, "行ごとに分割", 50, 360, 100, 20, kGroup},
        {1029, ControlClass::RadioButton, "文字単位で分割", 50, 385, 100, 20},
        {1030, ControlClass::RadioButton, "別の組", 50, 410, 100, 20, kGroup},
    });
    auto* ok = b.Get<QPushButton>(1);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(261, 433, 94, 29));
    EXPECT_EQ(b.Get<QCheckBox>(1045)->text(), QString::fromUtf8("簡易差込枠にする"));
    EXPECT_FALSE(b.Control(1045)->isEnabled());
    EXPECT_EQ(b.Control(4242), nullptr);
    EXPECT_EQ(ControlId(b.Control(1029)), 1029);

    auto* r1 = b.Get<QRadioButton>(1027);
    auto* r2 = b.Get<QRadioButton>(1029);
    auto* r3 = b.Get<QRadioButton>(1030);
    dlg.resize(500, 560);
    dlg.show();
    ASSERT_TRUE(testwait::WindowExposed(&dlg));
    EXPECT_TRUE(user::ClickBox(r1));
    EXPECT_TRUE(user::ClickBox(r3));
    EXPECT_TRUE(user::ClickBox(r2));
    EXPECT_FALSE(r1->isChecked());
    EXPECT_TRUE(r3->isChecked());
}

// A combo box is as high as a line of its font needs, whatever height it is placed with (the
// height stands for its drop-down list, as on Windows), and stays so when placed by other hands
// or given another font; a parked one keeps no size.
TEST(DialogBuilder, ComboBoxFieldsTakeTheirFontsHeight)
{
    QDialog dlg;
    DialogBuilder b(&dlg, 96);
    b.Build({
        {1067, ControlClass::ComboBox, "", 10, 10, 135, 10},
        {1065, ControlClass::ComboBox, "", 10, 40, 135, 200},
        {1041, ControlClass::EditCombo, "", 10, 80, 135, 5},
    });
    dlg.resize(300, 200);
    dlg.show();
    ASSERT_TRUE(testwait::WindowExposed(&dlg));
    auto* low = b.Get<QComboBox>(1067);
    auto* high = b.Get<QComboBox>(1065);
    const int line = QFontMetrics(low->font()).height();
    EXPECT_GT(low->height(), line) << "the field shows a whole line with its frame";
    EXPECT_LT(low->height(), 2 * line);
    EXPECT_EQ(high->height(), low->height());
    EXPECT_GT(b.Control(1041)->height(), line);
    EXPECT_EQ(low->geometry().topLeft(), QPoint(10, 10)) << "the field keeps its place";
    EXPECT_EQ(low->width(), 135);
    // Placed again, by the builder and directly.
    b.Place(1067, 20, 20, 100, 8);
    EXPECT_EQ(low->geometry(), QRect(20, 20, 100, high->height()));
    high->setGeometry(5, 50, 90, 12);
    EXPECT_EQ(high->geometry(), QRect(5, 50, 90, low->height()));
    // A larger font makes a higher field.
    const int before = low->height();
    QFont big = low->font();
    big.setPixelSize(3 * QFontInfo(big).pixelSize());
    low->setFont(big);
    EXPECT_GT(low->height(), before);
    b.Park(1065);
    EXPECT_EQ(high->size(), QSize(0, 0));
}

} // namespace
