#pragma once

#include "gui/docks/IAnalyzeItemPropertyDock.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QPointF>
#include <QStringList>
#include <QVector>

class CCustomDataWidget;
class CDataPropertyPack;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QTreeWidget;
class QTreeWidgetItem;

// The "Properties" dock: edits one analysis item at a time, its own
// properties in the item tree, its data sources in the table and the
// current source's filter and the source itself in the data tree. Every row
// is a custom data widget whose id is (pack kind, row index): kind 0 the
// item, 1 the current source's filter, 2 the current source. The dock keeps
// no model data; it writes through the typed setters and follows the
// managers' change signals.
class CAnalyzeItemPropertyDock : public IAnalyzeItemPropertyDock
{
    Q_OBJECT

public:
    enum PackKind { ItemPack = 0, FilterPack = 1, SourcePack = 2 };

    explicit CAnalyzeItemPropertyDock(QWidget *parent = nullptr);

    void Close() override;
    bool WantsSelectableSignals() const override { return false; }
    virtual void Refresh();

    qint64 ShownItemId() const override { return m_nItemId; }
    qint64 CurrentDataSourceIndex() const { return m_nDataSourceIndex; }
    // The filter id of the current data source; -1 when there is none.
    qint64 CurrentFilterId() const;
    CDataPropertyPack *PackForKind(int kind) const;
    // The editor of the named property of a pack kind; null when not shown.
    CCustomDataWidget *Editor(int kind, const QString &name) const;
    QTreeWidgetItem *Row(int kind, const QString &name) const;

    QTableWidget *DataSourceTable() const { return m_pDataSourceTable; }
    QTreeWidget *DataTree() const { return m_pDataTree; }
    QTreeWidget *ItemTree() const { return m_pItemTree; }
    QPushButton *AddDataButton() const { return m_pAddDataB; }
    QPushButton *RemoveDataButton() const { return m_pRemoveDataB; }
    QTabWidget *TabWidget() const { return m_pTabWidget; }
    const QStringList &CollapsedCategories() const { return m_CollapsedCategories; }

public slots:
    void SlotFontChanged(QPoint nId, QFont qFont);
    void SlotColorChanged(QPoint nId, QColor qColor);
    void SlotTextChanged(QPoint nId, QString sText);
    void SlotIntChanged(QPoint nId, qint64 nValue);
    void SlotDoubleChanged(QPoint nId, double dValue);
    void SlotQPointFChanged(QPoint nId, QPointF dValue);
    void SlotCheckboxChanged(QPoint nId, bool bChecked);
    void SlotButtonPressed(QPoint nId);
    void SlotRefreshAll() override;
    void SlotAnalyzeItemActivated(qint64 nId) override;
    void SlotAnalyzeItemDeleted(qint64 nId);
    void SlotAnalyzeItemDataSourceCountChanged(qint64 nId);
    void SlotAnalyzeItemPropertyParameterChanged(qint64 nId, QString sPropertyName, QString sParameterName);
    void SlotDataSourcePropertyParameterChanged(qint64 nId, qint64 nIndex, QString sPropertyName,
                                                QString sParameterName);
    void SlotFilterPropertyParameterChanged(qint64 nId, QString sPropertyName, QString sParameterName);
    void on_m_pRemoveDataB_clicked();
    void on_m_pAddDataB_clicked();
    void on_m_pCloseB_clicked();
    void on_m_pDataSourceTable_itemSelectionChanged();
    void on_m_pDataSourceTable_itemChanged(QTableWidgetItem *item);
    void on_m_pDataSourceTable_itemClicked(QTableWidgetItem *item);

private:
    // Ends a point pick a shown filter started; another dock's pick stays.
    void CancelFilterPointRequest();
    void BuildForm();
    void FillDataSourceTable();
    void BuildItemTree();
    void BuildDataTree();
    void AddPackRows(QTreeWidget *tree, CDataPropertyPack &pack, int kind);
    void ConnectEditor(CCustomDataWidget *editor);
    void SaveCollapsedCategories(QTreeWidget *tree);
    void RestoreCollapsedCategories(QTreeWidget *tree);
    void ClearKind(int kind);
    // The pack and property name an editor id names; false when either is missing.
    bool Resolve(const QPoint &id, CDataPropertyPack *&pack, QString &name) const;
    // Shows a changed property in its row: hides or shows it, or re-reads it.
    void ShowChange(int kind, const QString &property, const QString &parameter, const CDataPropertyPack &pack);
    void HideEverything();
    // The selected row of the table when exactly one cell is selected; -1 otherwise.
    int SelectedRow() const;

    bool m_bUpdating = false;
    qint64 m_nItemId = -1;
    qint64 m_nDataSourceIndex = -1;
    QStringList m_Names[3];
    QVector<QTreeWidgetItem *> m_Rows[3];
    QStringList m_CollapsedCategories;

    QStackedWidget *m_pStackWidget = nullptr;
    QTabWidget *m_pTabWidget = nullptr;
    QTableWidget *m_pDataSourceTable = nullptr;
    QPushButton *m_pAddDataB = nullptr;
    QPushButton *m_pRemoveDataB = nullptr;
    QTreeWidget *m_pDataTree = nullptr;
    QTreeWidget *m_pItemTree = nullptr;
    QPushButton *m_pCloseB = nullptr;
};
