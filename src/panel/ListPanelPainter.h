// Draws the list panel's display list (fills, frames, lines and one-line texts in "ＭＳ ゴシック")
// with a widget's painter; it decides nothing of what is shown.
#pragma once

#include "merge/ListPanel.h"

class QPainter;

void PaintListPanel(QPainter& painter, const listpanel::Content& content, int nDpi);
