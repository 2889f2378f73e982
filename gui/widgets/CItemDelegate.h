#pragma once

#include <QItemDelegate>

// The item delegate of the tree widget: the base delegate, with an optional
// fixed row height.
class CItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit CItemDelegate(QObject *parent = nullptr) : QItemDelegate(parent) {}

    // -1: rows keep their natural height.
    int m_nRowHeight = -1;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
