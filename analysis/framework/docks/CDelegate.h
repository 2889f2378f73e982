#pragma once

#include <QStyledItemDelegate>

class QTreeView;

// Paints the rows of a property tree: property rows (marker 1 under item
// data role 14) get a light grey frame; every row takes the fixed height
// when one is set (-1: none).
class CDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    static constexpr int MarkerRole = 14;

    CDelegate(QTreeView *view, int rowHeight);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QTreeView *m_pView;
    int m_nRowHeight;
};
