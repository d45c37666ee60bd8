// A control that its owner paints itself (an angle dial, a preview): painting and the mouse
// are handed to the owner's functions.
#pragma once

#include <QWidget>

#include <functional>

class QPainter;

class CanvasControl : public QWidget {
public:
    explicit CanvasControl(QWidget* parent = nullptr) : QWidget(parent) {}

    // Paints the control's whole area.
    std::function<void(QPainter&)> m_onPaint;
    // Button presses, moves and releases, in the control's pixels.
    std::function<void(QMouseEvent*)> m_onMouse;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
