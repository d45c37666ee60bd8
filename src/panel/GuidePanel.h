// The input pane's lower panel (control 1060): a frame whose painting and clicks are handed to
// the pane, which paints the guide for the mode, the font list or the merge lists into it.
#pragma once

#include <QFrame>

#include <functional>

class QPainter;

class CGuidePanel : public QFrame {
public:
    explicit CGuidePanel(QWidget* parent = nullptr) : QFrame(parent) {}

    // TRUE when the pane paints the panel now (otherwise it shows as a plain separator line).
    std::function<bool()> m_isPainted;
    // Paints the panel's whole area (panel pixels).
    std::function<void(QPainter&)> m_onPaint;
    // A button press, at the point in the coordinates of the pane's form.
    std::function<void(QMouseEvent*, QPoint)> m_onPress;
    // The right button's release, at the screen point.
    std::function<void(QPoint)> m_onContextMenu;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
