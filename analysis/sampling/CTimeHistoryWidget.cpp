/*
 * Lays out the controls and chart of a time-history item and keeps them in step with the filter of
 * the item's first data source. User input arrives in slots that change the filter and then call
 * the refresh methods, which read the filter back, so the filter rather than the controls holds
 * the state. Item property changes go straight to the chart setter concerned. Filling the controls
 * emits the same signals as a click, so m_bUpdating is raised around such code, and the slots
 * behind the combo boxes, check boxes and item properties return while it is set.
 */
#include "analysis/sampling/CTimeHistoryWidget.h"

#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/sampling/CTimeHistoryChart.h"
#include "analysis/sampling/CTimeHistoryDataFilter.h"
#include "analysis/sampling/CTimeHistoryItem.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QValueAxis>

namespace
{
// Gives an empty string for a negative id, which is not looked up, and for an id with no
// registered variable; RefreshChart takes the empty name as a sign to leave the Y label alone.
QString VariableNameOf(qint64 id)
{
    const IVariable *variable = id < 0 ? nullptr : CVariableManager::Instance()->FindVariable(id);
    return variable ? variable->GetName() : QString();
}

// A text property, its default when empty.
QString TextOr(const CAnalyzeItem &item, const QString &name, const QString &fallback)
{
    // A property that exists but was emptied also falls back, so the chart gets the default
    // instead of a blank title.
    const QString text = item.GetPropertyString(name, "");
    return text.isEmpty() ? fallback : text;
}

// Hands back the new box's layout through the reference, so BuildTree can reuse one pointer for
// each section in turn. The parent owns the box, and the box owns the layout.
QGroupBox *Group(const QString &title, QWidget *parent, QVBoxLayout *&layout)
{
    auto *box = new QGroupBox(title, parent);
    layout = new QVBoxLayout(box);
    return box;
}
} // namespace

CTimeHistoryWidget::CTimeHistoryWidget(qint64 itemId, QWidget *parent) : CAnalyzeItemWidget(itemId, parent)
{
    // The widgets must exist before they are connected, and the start values given to the combo
    // boxes here reach no slot because the connections come later.
    BuildTree();
    connect(m_pPlotModeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CTimeHistoryWidget::SlotPlotModeChanged);
    connect(m_pScalarCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CTimeHistoryWidget::SlotScalarChanged);
    connect(m_pTimeVariableCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CTimeHistoryWidget::SlotTimeVariableChanged);
    connect(m_pAddPointButton, &QPushButton::clicked, this, &CTimeHistoryWidget::SlotAddPointClicked);
    connect(m_pRemoveButton, &QPushButton::clicked, this, &CTimeHistoryWidget::SlotRemovePointClicked);
    connect(m_pClearButton, &QPushButton::clicked, this, &CTimeHistoryWidget::SlotClearPointsClicked);
    connect(m_pPointTable, &QTableWidget::itemSelectionChanged, this,
            &CTimeHistoryWidget::SlotPointTableSelectionChanged);
    connect(this, &QWidget::customContextMenuRequested, this, &CTimeHistoryWidget::SlotCustomContextMenuRequested);
    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    connect(items, &CAnalyzeItemManager::SignalAnalyzeItemPropertyParameterChanged, this,
            &CTimeHistoryWidget::SlotAnalyzeItemPropertyParameterChanged);
    connect(items, &CAnalyzeItemManager::SignalDataSourcePropertyParameterChanged, this,
            &CTimeHistoryWidget::SlotDataSourcePropertyParameterChanged);
    setContextMenuPolicy(Qt::CustomContextMenu);
    m_pChart->SetItemId(itemId);
    Rebuild();
}

CTimeHistoryWidget::~CTimeHistoryWidget()
{
    // Deleting a child widget takes it out of its parent, so the base destructor that runs
    // afterwards does not delete these boxes again.
    qDeleteAll(m_ScalarCheckBoxes);
}

void CTimeHistoryWidget::BuildTree()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    auto *scroll = new QScrollArea(splitter);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumWidth(300);
    auto *content = new QWidget(scroll);
    content->setMaximumWidth(300);
    auto *side = new QVBoxLayout(content);
    side->setContentsMargins(4, 4, 4, 4);

    // Group points this at the layout of the section being filled, so whatever is added through it
    // must follow the Group call of its own section.
    QVBoxLayout *box = nullptr;
    side->addWidget(Group("Plot Mode", content, box));
    m_pPlotModeCombo = new QComboBox(content);
    // An entry's position is the plot mode handed to the filter, 0 or 1, so reordering the entries
    // would swap the modes.
    m_pPlotModeCombo->addItems({"Multiple Surface Points - One Scalar", "One Surface Point - Multiple Scalars"});
    box->addWidget(m_pPlotModeCombo);

    side->addWidget(Group("Scalar Variable", content, box));
    m_pScalarCombo = new QComboBox(content);
    box->addWidget(m_pScalarCombo);
    m_pCheckBoxArea = new QScrollArea(content);
    m_pCheckBoxArea->setObjectName("ScalarCheckboxScrollArea");
    m_pCheckBoxArea->setWidgetResizable(true);
    m_pCheckBoxArea->setMaximumHeight(150);
    auto *boxes = new QWidget(m_pCheckBoxArea);
    (new QVBoxLayout(boxes))->setContentsMargins(0, 0, 0, 0);
    m_pCheckBoxArea->setWidget(boxes);
    // Starts hidden to match plot mode 0; RebuildScalarControls shows either this area or
    // m_pScalarCombo, depending on the mode.
    m_pCheckBoxArea->hide();
    box->addWidget(m_pCheckBoxArea);

    side->addWidget(Group("Time Variable", content, box));
    m_pTimeVariableCombo = new QComboBox(content);
    // These positions go unchanged to SetTimeVariable and come back from TimeVariable, so their
    // order matters too.
    m_pTimeVariableCombo->addItems({"Time Index", "Time Step", "Physical Time"});
    m_pTimeVariableCombo->setCurrentIndex(2);
    box->addWidget(m_pTimeVariableCombo);

    side->addWidget(Group("Picked Points", content, box), 1);
    auto *buttons = new QHBoxLayout();
    m_pAddPointButton = new QPushButton(QIcon(":/Icons/pick.png"), "Add Point", content);
    m_pRemoveButton = new QPushButton(QIcon(":/Icons/delete.png"), "Remove", content);
    m_pClearButton = new QPushButton("Clear All", content);
    for (QPushButton *button : {m_pAddPointButton, m_pRemoveButton, m_pClearButton})
        buttons->addWidget(button);
    box->addLayout(buttons);
    m_pPointTable = new QTableWidget(0, 4, content);
    m_pPointTable->setHorizontalHeaderLabels({"#", "X", "Y", "Z"});
    m_pPointTable->horizontalHeader()->setStretchLastSection(true);
    m_pPointTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pPointTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pPointTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pPointTable->setMinimumHeight(100);
    box->addWidget(m_pPointTable);
    scroll->setWidget(content);

    // Made without a parent; addWidget gives it to the splitter, which then owns it.
    m_pChart = new CTimeHistoryChart();
    splitter->addWidget(m_pChart);
    splitter->setSizes({250, 550});
}

void CTimeHistoryWidget::SetItemId(qint64 itemId)
{
    // The base class and the chart both need the new id before Rebuild, which reads its settings
    // through Item().
    CAnalyzeItemWidget::SetItemId(itemId);
    m_pChart->SetItemId(itemId);
    Rebuild();
}

CTimeHistoryDataFilter *CTimeHistoryWidget::TimeHistoryFilter() const
{
    // Null when source 0 has no filter or one of another type, which is why callers test the
    // result before using it.
    return dynamic_cast<CTimeHistoryDataFilter *>(DataFilterOfSource(0));
}

// Reloads the chart's styling from the item, then refreshes the rest from source 0. Without an
// item nothing is touched; without a data source the chart is still styled, but the scalar
// controls and the table keep what they show.
void CTimeHistoryWidget::Rebuild()
{
    CAnalyzeItem *item = Item();
    if (!item)
        return;
    m_bUpdating = true;
    if (auto *history = dynamic_cast<CTimeHistoryItem *>(item)) {
        m_pChart->SetTheme(history->GetPropertyInt("Theme", 0));
        m_pChart->SetTitle(TextOr(*history, "Title", "Time History"));
        m_pChart->SetXTitle(TextOr(*history, "XLabel", "Time"));
        m_pChart->SetYTitle(TextOr(*history, "YLabel", "Value"));
        m_pChart->SetXFormat(history->GetPropertyInt("XFormat", 0), history->GetPropertyInt("XDigits", 3));
        m_pChart->SetYFormat(history->GetPropertyInt("YFormat", 0), history->GetPropertyInt("YDigits", 3));
        m_pChart->m_bTimeAxisLocked = history->GetPropertyBool("LockX", true);
        m_pChart->m_bValueAxisLocked = history->GetPropertyBool("LockY", true);
        m_pChart->SetLegendVisible(history->GetPropertyBool("ShowLegend", true));
        m_pChart->SetGridVisible(history->GetPropertyBool("ShowGrid", true));
        m_pChart->SetLineWidth(int(history->GetPropertyInt("LineWidth", 2)));
    }
    if (item->DataSourceCount() > 0)
        DataSourceChanged(0);
    m_bUpdating = false;
}

// The index is ignored because only source 0 is shown. The scalar controls come first: they may
// choose a first scalar for the filter, and RefreshChart then takes the Y label from that choice.
void CTimeHistoryWidget::DataSourceChanged(qint64)
{
    RebuildScalarControls();
    RefreshPointTable();
    RefreshChart();
}

void CTimeHistoryWidget::ClearCheckBoxes()
{
    // deleteLater rather than delete, since this can run inside the toggled signal of one of these
    // boxes (SlotScalarCheckboxToggled rebuilds the controls), and destroying the sender there
    // would leave Qt working on a dead object.
    for (QCheckBox *box : qAsConst(m_ScalarCheckBoxes))
        box->deleteLater();
    m_ScalarCheckBoxes.clear();
}

void CTimeHistoryWidget::DataSourceRemoved(qint64)
{
    m_pChart->ClearSeries();
    m_pPointTable->setRowCount(0);
    // Clearing a filled combo box moves its index to -1 and emits currentIndexChanged, which
    // SlotScalarChanged ignores while the flag is set.
    m_bUpdating = true;
    m_pScalarCombo->clear();
    ClearCheckBoxes();
    m_bUpdating = false;
}

void CTimeHistoryWidget::RefreshPointTable()
{
    const CTimeHistoryDataFilter *filter = TimeHistoryFilter();
    // Dropping the rows first also removes the old cells, so without a filter the table is left
    // empty.
    m_pPointTable->setRowCount(0);
    if (!filter) {
        m_pAddPointButton->setEnabled(true);
        return;
    }
    const QVector<DVector3D> &points = filter->Points();
    m_pPointTable->setRowCount(points.size());
    for (int row = 0; row < points.size(); ++row) {
        const DVector3D &p = points.at(row);
        // Rows count from 1 for the reader while point indices start at 0, so point 0 with x =
        // 1.23456 shows as "1" and "1.2346". The rounding is for display only.
        const QStringList texts{QString::number(row + 1), QString::number(p.x, 'f', 4), QString::number(p.y, 'f', 4),
                                QString::number(p.z, 'f', 4)};
        // The row index picks the colour, so removing a point shifts the colours of the points
        // after it.
        const QBrush background(CTimeHistoryDataFilter::SeriesColor(row).lighter(180));
        for (int column = 0; column < 4; ++column) {
            auto *cell = new QTableWidgetItem(texts.at(column));
            cell->setBackground(background);
            m_pPointTable->setItem(row, column, cell);
        }
    }
    m_pPointTable->resizeColumnsToContents();
    // Plot mode 1 works on a single point, so Add goes off once there is one; in mode 0 it stays
    // on however many points there are. SlotAddPointClicked repeats the test.
    m_pAddPointButton->setEnabled(filter->PlotMode() != 1 || points.isEmpty());
}

// Hands the filter to the chart, even a null one, then writes back to the item what follows from
// the filter: the axis labels and the columns of source 0. Each write is made only on a
// difference, so a refresh that changes nothing leaves the item alone.
void CTimeHistoryWidget::RefreshChart()
{
    CTimeHistoryDataFilter *filter = TimeHistoryFilter();
    m_pChart->SetFilter(filter);
    if (!filter)
        return;
    CAnalyzeItem *item = Item();
    if (!item)
        return;
    const QString timeTitle = filter->TimeAxisTitle();
    // An XLabel not set yet counts as "Physical Time", so in that case only a different time title
    // is written.
    if (item->GetPropertyString("XLabel", "Physical Time") != timeTitle)
        item->SetPropertyString("XLabel", timeTitle);
    const QString scalar = VariableNameOf(filter->SelectedScalar());
    if (!scalar.isEmpty() && item->GetPropertyString("YLabel", "Value") != scalar)
        item->SetPropertyString("YLabel", scalar);
    if (item->DataSourceCount() > 0) {
        QVector<qint64> ids = filter->ColumnIds();
        // A trailing type column is cut before the comparison, so {5, 12, TypeColumn} is compared
        // and stored as {5, 12}. Comparing the uncut list would find a difference, and emit the
        // signal, on each refresh.
        if (!ids.isEmpty() && ids.last() == CDataFilter::TypeColumn)
            ids.removeLast();
        CDataSource *source = item->MutableDataSourceAt(0);
        if (source && source->ColumnData.value(0) != ids) {
            source->SetColumnData(ids, 0);
            item->EmitDataSourceDataIdChanged(0);
        }
    }
}

// Fills the controls from the filter. The combo box gets one entry for each variable in the order
// CollectSimulationVariables returns them, even for one whose name is empty, because
// SlotScalarChanged uses an entry's position as an index into the same list.
void CTimeHistoryWidget::RebuildScalarControls()
{
    CTimeHistoryDataFilter *filter = TimeHistoryFilter();
    if (!filter)
        return;
    m_bUpdating = true;
    m_pPlotModeCombo->setCurrentIndex(filter->PlotMode());
    const QVector<qint64> variables =
        CVariableManager::Instance()->CollectSimulationVariables(filter->SimulationId, false);
    m_pScalarCombo->clear();
    for (qint64 id : variables)
        m_pScalarCombo->addItem(VariableNameOf(id));
    // With variables 4, 7, 9 and scalar 7 the position is 1. indexOf gives -1 for a scalar that is
    // not listed, which qMax turns into 0.
    int position = qMax(0, variables.indexOf(filter->SelectedScalar()));
    // An id below 1 means that no scalar is chosen yet, so the first variable is taken. The Y
    // title and label are set here because the combo box's own signal is ignored while m_bUpdating
    // is set.
    if (filter->SelectedScalar() < 1 && !variables.isEmpty()) {
        filter->SetSelectedScalar(variables.first());
        const QString name = VariableNameOf(variables.first());
        m_pChart->SetYTitle(name);
        if (CAnalyzeItem *item = Item())
            item->SetPropertyString("YLabel", name);
        position = 0;
    }
    m_pScalarCombo->setCurrentIndex(position);
    // The property counts from 1, so position 1 is stored as 2; SlotScalarChanged stores it the
    // same way.
    filter->SetPropertyInt("SelectedScalar", position + 1);
    ClearCheckBoxes();
    if (QWidget *boxes = m_pCheckBoxArea->widget()) {
        const QVector<qint64> &chosen = filter->ScalarList();
        for (qint64 id : variables) {
            auto *box = new QCheckBox(VariableNameOf(id), boxes);
            // The id travels with the box, so the slot does not depend on the box's place in the
            // list.
            box->setProperty("VariableId", QVariant::fromValue<qint64>(id));
            box->setChecked(chosen.contains(id));
            // At most two scalars can be ticked: with 4 and 7 chosen, the box of 9 is disabled,
            // while those of 4 and 7 stay enabled so that they can be unticked.
            box->setEnabled(chosen.size() < 2 || chosen.contains(id));
            // Connected after setChecked, so restoring a tick is not taken for a click.
            connect(box, &QCheckBox::toggled, this, &CTimeHistoryWidget::SlotScalarCheckboxToggled);
            boxes->layout()->addWidget(box);
            m_ScalarCheckBoxes.append(box);
        }
    }
    m_pScalarCombo->setVisible(filter->PlotMode() == 0);
    m_pCheckBoxArea->setVisible(filter->PlotMode() != 0);
    m_pTimeVariableCombo->setCurrentIndex(filter->TimeVariable());
    m_bUpdating = false;
}

void CTimeHistoryWidget::SlotAnalyzeItemPropertyParameterChanged(qint64 nItemId, QString sPropertyName,
                                                                 QString sParameterName)
{
    // Changes that arrive while this widget updates itself are ignored. The Item() test also lets
    // ApplyItemProperty dereference the item without a check.
    if (nItemId != ItemId() || m_bUpdating || !Item() || sParameterName != "Value")
        return;
    ApplyItemProperty(sPropertyName);
}

// Reads the value from the item, since the signal carries only names. A format and its digit count
// go to the chart in one call, so a change of either reads both. Names not listed, such as the
// title and the axis labels, change nothing here; Rebuild reads those.
void CTimeHistoryWidget::ApplyItemProperty(const QString &name)
{
    const CAnalyzeItem &item = *Item();
    if (name == "Theme")
        m_pChart->SetTheme(item.GetPropertyInt("Theme", 0));
    else if (name == "XFormat" || name == "XDigits")
        m_pChart->SetXFormat(item.GetPropertyInt("XFormat", 0), item.GetPropertyInt("XDigits", 3));
    else if (name == "YFormat" || name == "YDigits")
        m_pChart->SetYFormat(item.GetPropertyInt("YFormat", 0), item.GetPropertyInt("YDigits", 3));
    else if (name == "XMin" || name == "XMax" || name == "YMin" || name == "YMax")
        m_pChart->ApplyRangeFromItem();
    else if (name == "LockX")
        m_pChart->m_bTimeAxisLocked = item.GetPropertyBool("LockX", true);
    else if (name == "LockY")
        m_pChart->m_bValueAxisLocked = item.GetPropertyBool("LockY", true);
    else if (name == "ShowLegend")
        m_pChart->SetLegendVisible(item.GetPropertyBool("ShowLegend", true));
    else if (name == "ShowGrid")
        m_pChart->SetGridVisible(item.GetPropertyBool("ShowGrid", true));
    else if (name == "LineWidth")
        m_pChart->SetLineWidth(int(item.GetPropertyInt("LineWidth", 2)));
}

void CTimeHistoryWidget::SlotDataSourcePropertyParameterChanged(qint64 nItemId, qint64 nIndex, QString, QString)
{
    // The property and parameter names are not looked at: a change to a source of this item
    // refreshes the controls, the table and the chart together.
    if (nItemId == ItemId())
        DataSourceChanged(nIndex);
}

void CTimeHistoryWidget::SlotAddPointClicked()
{
    CTimeHistoryDataFilter *filter = TimeHistoryFilter();
    // Repeats the test behind the button's enabled state, which is only as fresh as the last
    // RefreshPointTable. The filter carries out the action, and nothing is refreshed here.
    if (filter && (filter->PlotMode() != 1 || filter->Points().isEmpty()))
        filter->PropertyButtonClicked("AddPoint");
}

void CTimeHistoryWidget::SlotClearPointsClicked()
{
    if (CTimeHistoryDataFilter *filter = TimeHistoryFilter()) {
        filter->ClearPoints();
        RefreshPointTable();
        RefreshChart();
    }
}

void CTimeHistoryWidget::SlotRemovePointClicked()
{
    CTimeHistoryDataFilter *filter = TimeHistoryFilter();
    const QList<QTableWidgetSelectionRange> ranges = m_pPointTable->selectedRanges();
    if (!filter || ranges.isEmpty())
        return;
    // Rows are filled in the order of Points(), so the row is the point's index; with single
    // selection the first range holds the one selected row.
    filter->RemovePoint(ranges.first().topRow());
    RefreshPointTable();
    RefreshChart();
}

void CTimeHistoryWidget::SlotPlotModeChanged(int index)
{
    CTimeHistoryDataFilter *filter = TimeHistoryFilter();
    if (m_bUpdating || !filter)
        return;
    m_bUpdating = true;
    filter->SetPlotMode(index);
    // Mode 1 keeps only the first point. With three points, index 2 goes and then index 1. The
    // loop relies on RemovePoint shortening the list.
    if (index == 1)
        while (filter->Points().size() > 1)
            filter->RemovePoint(filter->Points().size() - 1);
    // Cleared before the refresh calls, since RebuildScalarControls raises and clears the flag
    // itself.
    m_bUpdating = false;
    RebuildScalarControls();
    RefreshPointTable();
    RefreshChart();
}

void CTimeHistoryWidget::SlotScalarChanged(int index)
{
    CTimeHistoryDataFilter *filter = TimeHistoryFilter();
    if (m_bUpdating || !filter)
        return;
    const QVector<qint64> variables =
        CVariableManager::Instance()->CollectSimulationVariables(filter->SimulationId, false);
    // The list is collected anew, so the index is checked against its present length; -1 is what a
    // combo box without a current entry reports.
    if (index < 0 || index >= variables.size())
        return;
    m_bUpdating = true;
    filter->SetSelectedScalar(variables.at(index));
    filter->SetPropertyInt("SelectedScalar", index + 1);
    const QString name = VariableNameOf(variables.at(index));
    if (!name.isEmpty())
        m_pChart->SetYTitle(name);
    m_bUpdating = false;
    RefreshChart();
    CAnalyzeItem *item = Item();
    // Sent even when RefreshChart found the column ids unchanged, so listeners still hear of the
    // new scalar.
    if (item && item->DataSourceCount() > 0)
        item->EmitDataSourceDataIdChanged(0);
}

void CTimeHistoryWidget::SlotScalarCheckboxToggled(bool checked)
{
    // sender() is null when the slot is called directly rather than through a box's signal, and
    // the slot then does nothing.
    auto *box = qobject_cast<QCheckBox *>(sender());
    CTimeHistoryDataFilter *filter = TimeHistoryFilter();
    if (m_bUpdating || !box || !filter)
        return;
    const qint64 id = box->property("VariableId").toLongLong();
    m_bUpdating = true;
    // Disabled boxes already hold back a third tick; this refuses one that still arrives.
    // Unticking emits toggled again, and the raised flag makes that nested call return at once.
    if (checked && filter->ScalarList().size() >= 2) {
        box->setChecked(false);
        m_bUpdating = false;
        return;
    }
    if (checked)
        filter->AddScalar(id);
    else
        filter->RemoveScalar(id);
    m_bUpdating = false;
    // Enables or disables the other boxes for the new count. It replaces them all, so box is due
    // for deletion after this call.
    RebuildScalarControls();
    RefreshChart();
}

void CTimeHistoryWidget::SlotTimeVariableChanged(int index)
{
    CTimeHistoryDataFilter *filter = TimeHistoryFilter();
    if (m_bUpdating || !filter)
        return;
    filter->SetTimeVariable(index);
    // Picks up the filter's new time title and writes it to XLabel.
    RefreshChart();
}

void CTimeHistoryWidget::SlotPointTableSelectionChanged()
{
    m_pRemoveButton->setEnabled(!m_pPointTable->selectedRanges().isEmpty());
}
