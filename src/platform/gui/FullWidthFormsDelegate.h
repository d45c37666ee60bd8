// List rows whose full-width forms (full-width digits, letters and signs) keep their full width
// where the list's face, a proportional stand-in, would draw them as narrow as half-width ones.
#pragma once

#include <QFont>
#include <QString>
#include <QStyledItemDelegate>

#include <vector>

// A piece of a text: bFullWidthForm tells whether its characters are full-width forms
// (U+FF01-U+FF5E, U+FFE0-U+FFE6).
struct TextRun {
    int nStart = 0;
    int nLength = 0;
    bool bFullWidthForm = false;
};
std::vector<TextRun> SplitFullWidthForms(const QString& text);

// The face that draws the full-width forms of a font at one em each: the fixed-pitch Gothic
// stand-in at the same size.
QFont FullWidthFormsFont(const QFont& font);

// The width of the text drawn in font, its full-width forms in FullWidthFormsFont.
int FullWidthFormsAdvance(const QFont& font, const QString& text);

class FullWidthFormsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
