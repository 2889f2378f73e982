/*
 * Connects the framework's callbacks for one analysis item with a set of controls and a chart.
 * Added or changed sources and changed sample data go through DataSourceChanged, which refreshes
 * everything, while sample counts and visibility redraw only the chart, and selection callbacks do
 * nothing. The accessors hand out live child widgets that this widget keeps owning.
 */
#pragma once

#include "analysis/framework/items/CAnalyzeItemWidget.h"

#include <QVector>

class CTimeHistoryChart;
class CTimeHistoryDataFilter;
class QCheckBox;
class QComboBox;
class QPushButton;
class QScrollArea;
class QTableWidget;

// The view and editor of a time-history item: plot mode, scalar choice,
// time axis and picked points of its filter on the left, the chart on the
// right. The widget drives the filter and redraws the chart from it.
class CTimeHistoryWidget : public CAnalyzeItemWidget
{
    Q_OBJECT

public:
    CTimeHistoryWidget(qint64 itemId, QWidget *parent);
    ~CTimeHistoryWidget() override;

    void SetItemId(qint64 itemId) override;
    void Rebuild() override;
    void DataSourceAdded(qint64 index) override { DataSourceChanged(index); }
    void DataSourceRemoved(qint64 index) override;
    void DataSourceChanged(qint64 index) override;
    void SampleCountChanged(qint64, qint64) override { RefreshChart(); }
    void SampleDataChanged(qint64 index) override { DataSourceChanged(index); }
    void SamplesSelected(qint64, const QVector<qint64> &, qint64) override {}
    void SampleSelectionChanged(qint64, qint64, qint64) override {}
    void SamplesVisibleChanged(qint64, const QVector<qint64> &) override { RefreshChart(); }
    void SampleVisibleChanged(qint64, qint64) override { RefreshChart(); }

    // The filter of the item's first source, null without one.
    CTimeHistoryDataFilter *TimeHistoryFilter() const;
    void RefreshPointTable();
    // Besides redrawing, this may write axis labels and column ids back to the item.
    void RefreshChart();
    // May select the first variable in the filter, so it belongs before RefreshChart.
    void RebuildScalarControls();

    CTimeHistoryChart *Chart() const { return m_pChart; }
    QTableWidget *PointTable() const { return m_pPointTable; }
    QComboBox *PlotModeCombo() const { return m_pPlotModeCombo; }
    QComboBox *ScalarCombo() const { return m_pScalarCombo; }
    QComboBox *TimeVariableCombo() const { return m_pTimeVariableCombo; }
    QPushButton *AddPointButton() const { return m_pAddPointButton; }
    QPushButton *RemoveButton() const { return m_pRemoveButton; }
    const QVector<QCheckBox *> &ScalarCheckBoxes() const { return m_ScalarCheckBoxes; }

public slots:
    void SlotCustomContextMenuRequested(const QPoint &) {}
    void SlotAnalyzeItemPropertyParameterChanged(qint64 nItemId, QString sPropertyName, QString sParameterName);
    void SlotDataSourcePropertyParameterChanged(qint64 nItemId, qint64 nIndex, QString sPropertyName,
                                                QString sParameterName);
    void SlotAddPointClicked();
    void SlotClearPointsClicked();
    void SlotRemovePointClicked();
    void SlotPlotModeChanged(int index);
    void SlotScalarChanged(int index);
    void SlotScalarCheckboxToggled(bool checked);
    void SlotTimeVariableChanged(int index);
    void SlotPointTableSelectionChanged();

private:
    void BuildTree();
    void ClearCheckBoxes();
    void ApplyItemProperty(const QString &name);

    // Set while the code itself changes controls or the filter. It is a plain flag, not a depth
    // count: a nested method that clears it clears it for its caller too.
    bool m_bUpdating = false;
    // The boxes of the last RebuildScalarControls. They are replaced as a whole, so pointers taken
    // from ScalarCheckBoxes() must not be kept across a rebuild.
    QVector<QCheckBox *> m_ScalarCheckBoxes;
    // This and the pointers below are set once in BuildTree; the Qt parent chain owns the widgets.
    CTimeHistoryChart *m_pChart = nullptr;
    QTableWidget *m_pPointTable = nullptr;
    QComboBox *m_pPlotModeCombo = nullptr;
    QComboBox *m_pScalarCombo = nullptr;
    QComboBox *m_pTimeVariableCombo = nullptr;
    QScrollArea *m_pCheckBoxArea = nullptr;
    QPushButton *m_pAddPointButton = nullptr;
    QPushButton *m_pRemoveButton = nullptr;
    QPushButton *m_pClearButton = nullptr;
};
