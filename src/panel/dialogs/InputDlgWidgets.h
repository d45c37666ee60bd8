// Two widgets of the text-entry dialog: its text edit, which hands every paste to the dialog's
// paste processing, and the frame the dialog paints into (the sample strip, the notice text),
// which reports its clicks in its own coordinates.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

#include <functional>

class QMimeData;

class CTextEditBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CTextEditBox(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

    // Receives the text of every paste (keys, context menu, drop) with the Shift state of the
    // moment; without a handler the text is inserted as it is.
    std::function<void(const QString&, bool)> m_onPaste;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

class CPaintArea : public QWidget {
    Q_OBJECT
public:
    explicit CPaintArea(QWidget* parent = nullptr) : QWidget(parent) {}

    std::function<void(QPainter&)> m_onPaint;
    // A left press at a point of the area (device pixels, relative to the area).
    std::function<void(QPoint)> m_onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
