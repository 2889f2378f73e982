#pragma once

#include <QDialog>
#include <QIcon>
#include <QPointF>
#include <QStringList>
#include <QVector>

class QTableWidget;

// Edits a copy of one data filter's range rows: a column and its (minimum,
// maximum) per row; the filter takes the rows when the dialog is accepted.
class CRangeFilterDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CRangeFilterDialog(QWidget *parent = nullptr);

    void SetDataFilter(qint64 filterId);
    void RefreshTable();
    QTableWidget *Table() const { return m_pRangeTable; }

    QVector<qint64> ColumnIds;
    QVector<QPointF> Ranges;

public slots:
    void on_m_pAddB_clicked();
    void on_m_pRemoveB_clicked();
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked() { reject(); }

protected:
    // The parameters the user ticks among the offered columns; by default
    // in the data source dialog.
    virtual QVector<qint64> ChooseParameters(const QVector<qint64> &ids, const QStringList &titles,
                                             const QVector<QIcon> &icons, const QVector<qint64> &current);

private:
    QTableWidget *m_pRangeTable = nullptr;
    qint64 m_nFilterId = -1;
};
