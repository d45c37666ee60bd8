/*
 * Maps table rows and columns onto a flat array of cells at row * items + column. The array is
 * only pointed to, so SetCells must be called again after it changes.
 */
#include "merge/dialogs/PastedCellsModel.h"

#include "platform/core/TextCodec.h"

void PastedCellsModel::SetCells(const CStringArray* pCells, int nItems)
{
    beginResetModel();
    m_pCells = pCells;
    // At least 1, because rowCount divides by it.
    m_nItems = nItems < 1 ? 1 : nItems;
    endResetModel();
}

int PastedCellsModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_pCells)
        return 0;
    // The division drops an incomplete last record: 7 cells of 3 items give 2 rows.
    return m_pCells->GetSize() / m_nItems;
}

int PastedCellsModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_pCells || m_pCells->IsEmpty())
        return 0;
    return m_nItems;
}

QVariant PastedCellsModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !m_pCells || !index.isValid())
        return QVariant();
    const int i = index.row() * m_nItems + index.column();
    if (i < 0 || i >= m_pCells->GetSize())
        return QVariant();
    return ToQString(m_pCells->GetAt(i));
}

QVariant PastedCellsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical)
        return section + 1;
    // The headings are the first m_nItems cells, which also appear as row 1.
    if (!m_pCells || section < 0 || section >= m_pCells->GetSize())
        return QVariant();
    return ToQString(m_pCells->GetAt(section));
}
