// Tab and Shift+Tab move only to controls a user can see: a control put out of sight by giving
// it no size or by moving it outside its parent (as the windows do with the controls a mode
// does not use) is passed by, on to the next one in the same direction.
#pragma once

#include <QObject>

class QWidget;

class VisibleTabFocus : public QObject {
public:
    explicit VisibleTabFocus(QObject* parent = nullptr) : QObject(parent) {}
    // Watches every focus move of the application.
    void Install();
    // Whether any part of w lies inside its parents and its window.
    static bool IsSeen(const QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
