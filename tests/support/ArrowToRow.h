// Moving an open drop-down list or a list box to a row by the arrow keys, as a user with the
// keyboard alone does, from wherever it stands.
#pragma once

#include "support/UserInput.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QString>
#include <gtest/gtest.h>

// The row whose text is `text` (bPrefix: whose text starts with it); the last such row.
inline ::testing::AssertionResult ArrowToRow(QAbstractItemView* list, const QString& text, bool bPrefix = false)
{
    const QAbstractItemModel* m = list->model();
    int want = -1;
    for (int r = 0; r < m->rowCount(); ++r) {
        const QString row = m->index(r, 0).data().toString();
        if (bPrefix ? row.startsWith(text) : row == text)
            want = r;
    }
    if (want < 0)
        return ::testing::AssertionFailure() << "no row " << text.toStdString();
    for (int i = 0; i < 50 && list->currentIndex().row() != want; ++i)
        user::Key(list->currentIndex().row() < want ? Qt::Key_Down : Qt::Key_Up);
    if (list->currentIndex().row() != want)
        return ::testing::AssertionFailure() << "the arrows never reach " << text.toStdString();
    return ::testing::AssertionSuccess();
}
