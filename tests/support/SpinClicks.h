// Clicks on the arrows of a spin box as a user does, found through the widget's own style.
#pragma once

#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

inline QPoint SpinArrowPoint(QSpinBox* spin, bool bUp)
{
    QStyleOptionSpinBox opt;
    opt.initFrom(spin);
    opt.rect = spin->rect();
    opt.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame
                      | QStyle::SC_SpinBoxEditField;
    opt.buttonSymbols = spin->buttonSymbols();
    opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    opt.frame = true;
    const QRect r = spin->style()->subControlRect(QStyle::CC_SpinBox, &opt,
                                                  bUp ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, spin);
    return r.center();
}

// One click on the up (bUp) or down arrow.
inline void ClickSpinArrow(QSpinBox* spin, bool bUp)
{
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, SpinArrowPoint(spin, bUp));
}
