// A layout check of one shown window as a user meets it: every visible control's caption fits
// its rectangle under its own font and style, no two controls overlap unless one is a group box
// holding the other, and no two paint side by side without a gap, the keys of a key block stand
// evenly, the window's title fits its
// title bar, nothing covers a control's centre, every control lies inside the window, an
// owner-painted control paints nothing beyond its rectangle (at the window's scale), and the
// controls a mode uses are shown. Findings are collected over many windows and printed as a
// table.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

struct LayoutFault {
    QString window;
    QString control;
    QString fault;
};

class LayoutAudit {
public:
    // Checks the shown window top (or a pane's form); required: control ids the mode uses.
    // Returns the number of faults found in it.
    int Check(const QString& strWindow, QWidget* top, const std::vector<int>& required = {});

    const std::vector<LayoutFault>& Faults() const { return m_faults; }
    // One row per window (controls checked, faults), then one row per fault.
    QString Table() const;

    // Describes a control: its id, class and caption.
    static QString Describe(const QWidget* w);
    // The caption of a control and the width and height it needs under its font and style;
    // false when the control has no caption to fit.
    static bool CaptionNeed(const QWidget* w, QString* pText, int* pWidth, int* pHeight);
    // The width a window needs for its whole title beside the title bar's icon and buttons.
    static int TitleNeed(const QWidget* top);
    // The control ids in the order Tab visits them from the window's first control, one round.
    static std::vector<int> TabChain(QWidget* top);
    // Every shown, enabled control a user works (buttons, boxes, lists, arrows) is on Tab's round
    // of the window; a number read-out is reached by its arrows, or with bNumbersByKeys (a window
    // whose numbers are typed) by Tab itself. Returns the faults found.
    int CheckKeyboard(const QString& strWindow, QWidget* top, bool bNumbersByKeys = false);

private:
    struct Row {
        QString window;
        int controls;
        int faults;
    };
    void Add(const QString& window, const QWidget* w, const QString& fault);
    std::vector<LayoutFault> m_faults;
    std::vector<Row> m_rows;
};
