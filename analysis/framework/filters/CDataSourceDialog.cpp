/*
 * Lets the user choose column ids in a modal dialog and hands them back as a list. m_Selections
 * holds one id list per step and is the true state; the trees merely show the list at m_nStep.
 * Clicks reach the slots, which change that list, and RefreshChecks then writes ticks, labels and
 * titles back while m_bUpdating holds off the signals this causes. Columns have to be set before a
 * selection, since SetSelection tests ids against m_Ids. IsPairMode decides which of the two forms
 * is shown.
 */
#include "analysis/framework/filters/CDataSourceDialog.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "foundation/IPromptService.h"
#include "foundation/ThemedIcon.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// The guard is set for a scope and then returns to what it was.
class CGuard
{
public:
    // Guards nest: RebuildTrees holds one while RefreshChecks takes another, and as the inner one
    // restores true, not false, the rest of the outer scope stays covered.
    explicit CGuard(bool &flag) : m_rFlag(flag), m_bPrevious(flag) { flag = true; }
    ~CGuard() { m_rFlag = m_bPrevious; }

private:
    bool &m_rFlag;
    bool m_bPrevious;
};
} // namespace

CDataSourceDialog::CDataSourceDialog(QWidget *parent) : QDialog(parent)
{
    BuildForm();
    Reset();
}

// Object names are part of the wiring: connectSlotsByName joins a slot such as on_m_pOKB_clicked
// to the child named m_pOKB, so it runs last, and a widget renamed without its slot loses the
// link.
void CDataSourceDialog::BuildForm()
{
    if (objectName().isEmpty())
        setObjectName("CDataSourceDialog");
    resize(345, 370);
    setWindowTitle("Dialog");
    auto *layout = new QGridLayout(this);
    layout->setObjectName("gridLayout_5");
    auto *top = new QGridLayout();
    top->setObjectName("gridLayout_3");
    m_pFilterE = new QLineEdit(this);
    m_pFilterE->setObjectName("m_pFilterE");
    m_pFilterE->setClearButtonEnabled(true);
    m_pFilterE->setPlaceholderText("Filter");
    top->addWidget(m_pFilterE, 0, 0, 1, 2);
    auto makeGroup = [this](const char *name, const char *title, const char *layoutName, const char *treeName,
                            QTreeWidget *&tree) {
        auto *group = new QGroupBox(title, this);
        group->setObjectName(name);
        auto *box = new QVBoxLayout(group);
        box->setObjectName(layoutName);
        tree = new QTreeWidget(group);
        tree->setObjectName(treeName);
        tree->setColumnCount(1);
        tree->setHeaderLabels({"Data"});
        box->addWidget(tree);
        return group;
    };
    m_pPrimaryDataGroup = makeGroup("m_pPrimaryDataGroup", "Data", "verticalLayout", "m_pDataTree", m_pDataTree);
    m_pSecondaryDataGroup = makeGroup("m_pSecondaryDataGroup", "Y", "verticalLayout_2", "m_pDataTreeY", m_pDataTreeY);
    m_pSecondaryDataGroup->hide();
    top->addWidget(m_pPrimaryDataGroup, 1, 0);
    top->addWidget(m_pSecondaryDataGroup, 1, 1);
    layout->addLayout(top, 0, 0);
    auto *undo = new QGridLayout();
    undo->setObjectName("gridLayout_4");
    undo->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    m_pUndoB = new QPushButton(this);
    m_pUndoB->setObjectName("m_pUndoB");
    m_pUndoB->setFlat(true);
    m_pUndoB->setFixedSize(20, 20);
    m_pUndoB->setIcon(ThemedIcon(":/Icons/undo.png"));
    undo->addWidget(m_pUndoB, 0, 2);
    layout->addLayout(undo, 1, 0);
    auto *buttons = new QGridLayout();
    buttons->setObjectName("gridLayout");
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    auto *cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("m_pCancelB");
    auto *ok = new QPushButton("OK", this);
    ok->setObjectName("m_pOKB");
    ok->setDefault(true);
    buttons->addWidget(cancel, 0, 1);
    buttons->addWidget(ok, 0, 2);
    layout->addLayout(buttons, 2, 0);
    QMetaObject::connectSlotsByName(this);
}

// Gives one step with nothing chosen, a minimum of 1 and no upper limit, which is what a maximum
// of -1 means. It needs the trees, so BuildForm runs first.
void CDataSourceDialog::Reset()
{
    m_Ids.clear();
    m_Titles.clear();
    m_Icons.clear();
    m_nStep = 0;
    m_Selections.clear();
    m_bAxisLabelling = true;
    m_AxisNames.clear();
    m_nMinimum = 1;
    m_nMaximum = -1;
    m_RowsX.clear();
    m_RowsY.clear();
    m_RowIds.clear();
    CGuard guard(m_bUpdating);
    SetStepCount(1);
    RebuildTrees();
}

void CDataSourceDialog::SetStepCount(qint64 count)
{
    while (m_Selections.size() < count)
        m_Selections.append(QVector<qint64>());
    while (m_Selections.size() > count)
        m_Selections.removeLast();
}

// An unknown filter leaves the present columns alone. Titles and icons run parallel to m_Ids,
// index by index, and are refilled with it.
void CDataSourceDialog::SetFilter(qint64 filterId, bool bothAxes)
{
    const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(filterId);
    if (!filter)
        return;
    m_Ids = bothAxes ? filter->DataColumnIds() : filter->ColumnIds();
    m_Titles.clear();
    m_Icons.clear();
    for (qint64 id : qAsConst(m_Ids)) {
        m_Titles.append(filter->ColumnTitle(id));
        m_Icons.append(filter->ColumnIcon(id));
    }
    RebuildTrees();
}

void CDataSourceDialog::SetItem(qint64 itemId, const QVector<qint64> &selectedIds)
{
    const CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(itemId);
    if (!item) {
        reject();
        return;
    }
    // Step count, axis names and limits feed IsPairMode, so they are in place before UpdateLayout
    // picks the form.
    SetStepCount(item->DataSelectionStepCount());
    m_AxisNames = item->AxisNames();
    m_nMinimum = item->DataCoordinateCountRange().x();
    m_nMaximum = item->DataCoordinateCountRange().y();
    m_bAxisLabelling = true;
    UpdateLayout();
    SetSelection(selectedIds, 0);
    m_pUndoB->setVisible(!IsPairMode());
}

void CDataSourceDialog::SetDataSource(const CDataSource &source)
{
    SetItem(source.OwnerItemId, source.ColumnData.value(0));
}

void CDataSourceDialog::SetData(const QVector<qint64> &ids, const QStringList &titles, const QVector<QIcon> &icons,
                                const QStringList &axisNames, const QPoint &countRange,
                                const QVector<qint64> &selectedIds)
{
    m_Ids = ids;
    m_Titles = titles;
    m_Icons = icons;
    RebuildTrees();
    SetStepCount(1);
    m_nMinimum = countRange.x();
    m_nMaximum = countRange.y();
    m_AxisNames = axisNames;
    m_bAxisLabelling = true;
    UpdateLayout();
    SetSelection(selectedIds, 0);
    // Comes after UpdateLayout, which shows the button whenever axis labelling is on and there is
    // no pair.
    m_pUndoB->hide();
}

void CDataSourceDialog::SetBaseTitle(const QString &title)
{
    m_BaseTitle = title;
    setWindowTitle(title);
    RefreshChecks();
}

void CDataSourceDialog::SetSelection(const QVector<qint64> &ids, qint64 step)
{
    if (step < 0 || step >= m_Selections.size())
        return;
    // Unknown ids are cut from the end alone. With columns 1, 2 and 3, the list 1, 9, 2, 8 becomes
    // 1, 9, 2: the 9 stays, so that 2 keeps its third position and with it its axis.
    QVector<qint64> copy = ids;
    while (!copy.isEmpty() && !m_Ids.contains(copy.last()))
        copy.removeLast();
    m_Selections[int(step)] = copy;
    if (step == m_nStep)
        RefreshChecks();
}

bool CDataSourceDialog::IsPairMode() const
{
    return m_bAxisLabelling && m_Selections.size() == 1 && m_AxisNames.size() == 2 && m_nMinimum == 2
        && m_nMaximum == 2;
}

QString CDataSourceDialog::AxisName(int position) const
{
    return position < m_AxisNames.size() ? m_AxisNames.at(position) : QString::number(position + 1);
}

void CDataSourceDialog::UpdateLayout()
{
    const bool pair = IsPairMode();
    m_pPrimaryDataGroup->setTitle(pair ? m_AxisNames.value(0, "X") : QString("Data"));
    m_pSecondaryDataGroup->setTitle(m_AxisNames.value(1, "Y"));
    m_pSecondaryDataGroup->setVisible(pair);
    m_pUndoB->setVisible(!pair && (m_bAxisLabelling || m_Selections.size() >= 2));
    setMinimumWidth(pair ? 800 : 0);
    if (pair) {
        resize(qMax(width(), 800), height());
        for (QTreeWidget *tree : {m_pDataTree, m_pDataTreeY}) {
            // A view without focus paints its selection in the inactive colours. Copying the
            // active ones makes the chosen rows of both trees look alike, whichever has the focus.
            QPalette palette = tree->palette();
            palette.setBrush(QPalette::Inactive, QPalette::Highlight,
                             palette.brush(QPalette::Active, QPalette::Highlight));
            palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                             palette.brush(QPalette::Active, QPalette::HighlightedText));
            tree->setPalette(palette);
        }
    }
    RebuildTrees();
}

void CDataSourceDialog::RebuildTrees()
{
    CGuard guard(m_bUpdating);
    // Clearing a tree deletes its items, so the row lists that point to them are emptied as well,
    // before RefreshChecks walks them.
    m_pDataTree->clear();
    m_pDataTreeY->clear();
    m_RowsX.clear();
    m_RowsY.clear();
    m_RowIds.clear();
    // The first pass alone fills m_RowIds; the second tree has the same columns in the same order,
    // so one row number serves both.
    FillTree(m_pDataTree, m_RowsX, true);
    if (IsPairMode())
        FillTree(m_pDataTreeY, m_RowsY, false);
    RefreshChecks();
}

void CDataSourceDialog::FillTree(QTreeWidget *tree, QVector<QTreeWidgetItem *> &rows, bool primary)
{
    const Qt::ItemFlags flags = IsPairMode() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled
                                             : Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    for (int c = 0; c < m_Ids.size(); ++c) {
        auto *row = new QTreeWidgetItem(tree);
        row->setFlags(flags);
        if (c < m_Icons.size())
            row->setIcon(0, m_Icons.at(c));
        row->setText(0, m_Titles.value(c));
        // Keeps the bare title, because RefreshChecks adds axis names to the visible text and
        // needs the original to start from.
        row->setData(0, Qt::StatusTipRole, m_Titles.value(c));
        rows.append(row);
        if (primary)
            m_RowIds.append(m_Ids.at(c));
    }
}

void CDataSourceDialog::RefreshChecks()
{
    CGuard guard(m_bUpdating);
    const QVector<qint64> selection = m_Selections.value(int(m_nStep));
    if (IsPairMode()) {
        // An axis with no choice yet gets -1; when no column has that id, the tree loses its
        // current item and the group title reads "Not selected".
        const qint64 ids[] = {selection.value(0, -1), selection.value(1, -1)};
        QTreeWidget *trees[] = {m_pDataTree, m_pDataTreeY};
        const QVector<QTreeWidgetItem *> *rows[] = {&m_RowsX, &m_RowsY};
        QGroupBox *groups[] = {m_pPrimaryDataGroup, m_pSecondaryDataGroup};
        for (int axis = 0; axis < 2; ++axis) {
            const int at = m_RowIds.indexOf(ids[axis]);
            QTreeWidgetItem *current = at >= 0 ? rows[axis]->value(at) : nullptr;
            trees[axis]->setCurrentItem(current);
            groups[axis]->setTitle(QString("%1: %2").arg(m_AxisNames.value(axis, axis == 0 ? "X" : "Y"),
                                                         current ? current->text(0) : QString("Not selected")));
            for (QTreeWidgetItem *row : *rows[axis]) {
                QFont font = row->font(0);
                font.setWeight(row == current ? 75 : 50);
                row->setFont(0, font);
            }
        }
        return;
    }
    for (int r = 0; r < m_RowsX.size(); ++r) {
        QTreeWidgetItem *row = m_RowsX.at(r);
        const qint64 id = m_RowIds.value(r, -1);
        const bool ticked = selection.contains(id);
        row->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
        const QString title = row->data(0, Qt::StatusTipRole).toString();
        // One id can hold several positions: with axes X, Y and Z, the selection 7, 3, 7 labels
        // column 7 as "Title (X,Z)".
        if (m_bAxisLabelling && ticked) {
            QStringList positions;
            for (int p = 0; p < selection.size(); ++p)
                if (selection.at(p) == id)
                    positions.append(AxisName(p));
            row->setText(0, QString("%1 (%2)").arg(title, positions.join(",")));
        } else {
            row->setText(0, title);
        }
    }
    if (m_bAxisLabelling) {
        // The number of ids chosen is also the position of the next one, so the title names the
        // axis to pick next. With a limit of 3, the suffix goes once three are chosen.
        const bool full = m_nMaximum >= 0 && selection.size() >= m_nMaximum;
        setWindowTitle(m_BaseTitle + (full ? QString() : QString(" - %1").arg(AxisName(selection.size()))));
    }
}

// Takes an unguarded change of a row as a toggle and works out the new state from the selection,
// not from the box. With a limit of 2 and 4, 6 chosen, ticking 9 finds no room, so its box is
// cleared again.
void CDataSourceDialog::on_m_pDataTree_itemChanged(QTreeWidgetItem *item, int)
{
    if (m_bUpdating || IsPairMode() || !item || m_nStep >= m_Selections.size())
        return;
    QVector<qint64> &ids = m_Selections[int(m_nStep)];
    const bool roomLeft = ids.size() < m_nMaximum || m_nMaximum == -1 || m_nMaximum == 1;
    const qint64 id = m_RowIds.value(m_RowsX.indexOf(item), -1);
    const Qt::CheckState state = ids.contains(id) ? Qt::Unchecked : roomLeft ? Qt::Checked : Qt::Unchecked;
    // A limit of 1 acts like radio buttons: with 4 chosen, ticking 9 empties the list first, as
    // SetRowChecked would refuse a tick when full, and RefreshChecks then clears the box of 4.
    if (m_nMaximum == 1 && !ids.contains(id))
        ids.clear();
    CGuard guard(m_bUpdating);
    SetRowChecked(item, state);
    RefreshChecks();
}

void CDataSourceDialog::SetRowChecked(QTreeWidgetItem *row, Qt::CheckState state)
{
    if (!row)
        return;
    QVector<qint64> &ids = m_Selections[int(m_nStep)];
    if (m_nMaximum > 0 && ids.size() >= m_nMaximum && state == Qt::Checked)
        return;
    row->setCheckState(0, state);
    const qint64 id = m_RowIds.value(m_RowsX.indexOf(row), -1);
    // Order in the list is the axis order, so taking out an id moves the later ones up: 4, 6, 9
    // without 4 puts 6 on the first axis.
    if (state == Qt::Checked && !ids.contains(id))
        ids.append(id);
    else if (state == Qt::Unchecked)
        ids.removeOne(id);
}

// A null row, as sent when a tree loses its current item, is in neither list and ends here, as do
// signals raised under a guard.
void CDataSourceDialog::PickAxisRow(QTreeWidgetItem *row, int axis)
{
    const QVector<QTreeWidgetItem *> &rows = axis == 0 ? m_RowsX : m_RowsY;
    const int at = rows.indexOf(row);
    if (!IsPairMode() || m_bUpdating || at < 0 || at >= m_RowIds.size())
        return;
    QVector<qint64> &ids = m_Selections[int(m_nStep)];
    // Y may be picked before X. Column 6 chosen for Y first gives -1, 6, and OK refuses the -1
    // later.
    while (ids.size() < 2)
        ids.append(-1);
    ids[axis] = m_RowIds.at(at);
    RefreshChecks();
}

void CDataSourceDialog::on_m_pDataTree_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    PickAxisRow(current, 0);
}

void CDataSourceDialog::on_m_pDataTreeY_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *)
{
    PickAxisRow(current, 1);
}

// Hides rows without touching the selection, so a hidden row stays chosen. The match is on the
// visible text, which may include the axis names in brackets.
void CDataSourceDialog::on_m_pFilterE_textChanged(const QString &text)
{
    for (QTreeWidget *tree : {m_pDataTree, m_pDataTreeY})
        for (int r = 0; r < tree->topLevelItemCount(); ++r) {
            QTreeWidgetItem *row = tree->topLevelItem(r);
            row->setHidden(!text.isEmpty() && !row->text(0).contains(text, Qt::CaseInsensitive));
        }
}

void CDataSourceDialog::GoToStep(qint64 step)
{
    m_nStep = step;
    if (m_BaseTitle.isEmpty())
        m_BaseTitle = windowTitle();
    setWindowTitle(QString("%1 %2").arg(m_BaseTitle).arg(step + 1));
    RebuildTrees();
}

void CDataSourceDialog::on_m_pOKB_clicked()
{
    const QVector<qint64> selection = m_Selections.value(int(m_nStep));
    IPromptService &prompts = IPromptService::Instance();
    // The count test below is not enough for a pair, since -1, 6 also has two entries.
    if (IsPairMode() && (selection.size() != 2 || !m_RowIds.contains(selection.at(0))
                         || !m_RowIds.contains(selection.at(1)))) {
        prompts.Critical(this, "No Selection", "Select data for both axes");
        return;
    }
    if (selection.size() < m_nMinimum) {
        prompts.Critical(this, "No Selection", "Not enough data was selected");
        return;
    }
    if (m_nStep + 1 < m_Selections.size())
        GoToStep(m_nStep + 1);
    else
        accept();
}

// Takes back the latest pick, or goes one step back if this step has none. On the first step with
// nothing chosen it does nothing.
void CDataSourceDialog::on_m_pUndoB_clicked()
{
    if (m_nStep >= m_Selections.size())
        return;
    QVector<qint64> &selection = m_Selections[int(m_nStep)];
    if (selection.isEmpty() && m_nStep > 0) {
        GoToStep(m_nStep - 1);
    } else if (!selection.isEmpty() && m_bAxisLabelling) {
        selection.removeLast();
        RefreshChecks();
    }
}

// SetFilter comes before SetItem, because the preset is checked against the filter's columns.
QVector<qint64> CDataSourceDialog::Choose(qint64 filterId, bool bothAxes, const QString &title, qint64 itemId,
                                          const QVector<qint64> &preset)
{
    CDataSourceDialog dialog;
    dialog.SetFilter(filterId, bothAxes);
    dialog.SetItem(itemId, preset);
    // A fresh QDialog already reports Rejected, so the result alone proves nothing; the missing
    // item decides, and returning here keeps exec from showing the dialog.
    if (dialog.result() == QDialog::Rejected && !CAnalyzeItemManager::Instance()->FindAnalyzeItem(itemId))
        return {};
    // Titled once the item has set the mode, so that a pair of axes keeps the
    // plain title.
    dialog.SetBaseTitle(title);
    return dialog.exec() == QDialog::Accepted ? dialog.Selection() : QVector<qint64>();
}

namespace
{
// The program's coordinate choice for new data sources.
const bool kChooserInstalled = [] {
    // Runs during static initialisation. The filter must not be null; its id is passed on and
    // SetFilter looks it up again.
    CAnalyzeItem::SetCoordinateChooser(
        [](const CDataFilter *filter, bool bothAxes, const QString &title, qint64 itemId,
           const QVector<qint64> &preset) {
            return CDataSourceDialog::Choose(filter->FilterId, bothAxes, title, itemId, preset);
        });
    return true;
}();
} // namespace
