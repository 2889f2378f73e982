#pragma once

#include <QDialog>
#include <QIcon>
#include <QPoint>
#include <QStringList>
#include <QVector>

class CDataSource;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Picks the columns a data source uses: ticks in one tree, in the order of
// ticking, between a least and a greatest count; or, for two axes with
// exactly two columns, one current row in each of two trees side by side.
class CDataSourceDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CDataSourceDialog(QWidget *parent = nullptr);

    // The filter's data columns (bothAxes) or all its columns.
    void SetFilter(qint64 filterId, bool bothAxes);
    // The item's axes and count range; the ids start chosen.
    void SetItem(qint64 itemId, const QVector<qint64> &selectedIds);
    void SetDataSource(const CDataSource &source);
    void SetData(const QVector<qint64> &ids, const QStringList &titles, const QVector<QIcon> &icons,
                 const QStringList &axisNames, const QPoint &countRange, const QVector<qint64> &selectedIds);
    void SetAxisLabelling(bool labelling) { m_bAxisLabelling = labelling; }
    void SetBaseTitle(const QString &title);
    void SetSelection(const QVector<qint64> &ids, qint64 step);

    bool IsPairMode() const;
    // The ids chosen in the first step.
    QVector<qint64> Selection() const { return m_Selections.value(0); }

    QTreeWidget *DataTree() const { return m_pDataTree; }
    QTreeWidget *DataTreeY() const { return m_pDataTreeY; }
    QGroupBox *PrimaryGroup() const { return m_pPrimaryDataGroup; }
    QGroupBox *SecondaryGroup() const { return m_pSecondaryDataGroup; }
    QLineEdit *FilterEdit() const { return m_pFilterE; }

    // Shows the dialog for a new data source's columns: the chosen ids, or
    // none when it is cancelled.
    static QVector<qint64> Choose(qint64 filterId, bool bothAxes, const QString &title, qint64 itemId,
                                  const QVector<qint64> &preset);

public slots:
    void on_m_pDataTree_itemChanged(QTreeWidgetItem *item, int column);
    void on_m_pDataTree_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void on_m_pDataTreeY_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);
    void on_m_pUndoB_clicked();
    void on_m_pCancelB_clicked() { reject(); }
    void on_m_pOKB_clicked();
    void on_m_pFilterE_textChanged(const QString &text);

private:
    void BuildForm();
    void Reset();
    void SetStepCount(qint64 count);
    void UpdateLayout();
    void RebuildTrees();
    void FillTree(QTreeWidget *tree, QVector<QTreeWidgetItem *> &rows, bool primary);
    void RefreshChecks();
    void SetRowChecked(QTreeWidgetItem *row, Qt::CheckState state);
    void PickAxisRow(QTreeWidgetItem *row, int axis);
    void GoToStep(qint64 step);
    QString AxisName(int position) const;

    QTreeWidget *m_pDataTree = nullptr;
    QTreeWidget *m_pDataTreeY = nullptr;
    QGroupBox *m_pPrimaryDataGroup = nullptr;
    QGroupBox *m_pSecondaryDataGroup = nullptr;
    QLineEdit *m_pFilterE = nullptr;
    QPushButton *m_pUndoB = nullptr;

    bool m_bUpdating = false;
    QString m_BaseTitle;
    qint64 m_nStep = 0;
    QVector<qint64> m_Ids;
    QStringList m_Titles;
    QVector<QIcon> m_Icons;
    QVector<QVector<qint64>> m_Selections;
    bool m_bAxisLabelling = true;
    QStringList m_AxisNames;
    qint64 m_nMinimum = 1;
    qint64 m_nMaximum = -1;
    QVector<QTreeWidgetItem *> m_RowsX;
    QVector<QTreeWidgetItem *> m_RowsY;
    QVector<qint64> m_RowIds;
};
