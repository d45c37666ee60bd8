// The pasted cells as a table for a QTableView: one row per complete record, one column per
// item headed by the first record's cell. The cells are read where they lie; no item per cell.
#pragma once

#include "platform/core/Arrays.h"

#include <QAbstractTableModel>

class PastedCellsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PastedCellsModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows pCells in records of nItems (the array must outlive the model or the next call).
    void SetCells(const CStringArray* pCells, int nItems);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const CStringArray* m_pCells = nullptr;
    int m_nItems = 1;
};
