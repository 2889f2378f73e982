/*
 * Keeps lists of probed grid, Q and function file sets and shows them as a tree of row widgets. A
 * button click reaches SlotPushButtonClicked as a row id and a button index; the row number is
 * turned into a list position, and the chosen file is probed, stored and shown. Grid sets, Q sets
 * and grid row numbers run parallel, in the order of the children below the first top-level item,
 * so they must change together. Restart and display files can fill the same lists through
 * SetFiles. OK validates the sets before accepting, except for a display file applied without
 * reading data.
 */
#include "modules/structured/dialog/CPlot3DDialog.h"

#include "core/preferences/CPreferences.h"
#include "foundation/IPromptService.h"
#include "foundation/PlainToolTip.h"
#include "gui/dialogs/CListDialog.h"
#include "gui/dialogs/DialogButtonRow.h"
#include "io/plot3d/Plot3DFunctionNames.h"
#include "modules/structured/dialog/CPlot3DRowWidget.h"
#include "modules/structured/model/Plot3DDisplayDataFiles.h"
#include "modules/structured/model/Plot3DFileSets.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTreeWidget>

namespace {

// The kind is the x part of a row id, and SlotPushButtonClicked switches on it. The y part is the
// row number: -1 marks a header row, and the child rows of restart and display use 0.
enum RowKind_e { GridRow = 0, QRow = 1, FunctionRow = 2, RestartRow = 3, DisplayRow = 4 };

const QString kFileName = QStringLiteral("FileName");
// Zero-based indices of the blocks chosen from a grid file. Validate refuses a named grid whose
// list is empty or reaches past its blocks.
const QString kFileIndexList = QStringLiteral("FileIndexList");
const QString kVariableNameList = QStringLiteral("VariableNameList");
const QString kAddIcon = QStringLiteral(":/Icons/200-add.png");
const QString kBrowseIcon = QStringLiteral(":/Icons/Browse.png");
const QString kDeleteIcon = QStringLiteral(":/Icons/Delete.png");
const QString kGridCaption = QStringLiteral("Select Grid File");
const QString kGridFilter = QStringLiteral("Grid Files (*.x *.xyz *.xyzb);; All Files (*)");

IPromptService &Prompts()
{
    return IPromptService::Instance();
}

// A reason set below a message's first line.
QString Reason(const QString &reason)
{
    // An empty reason adds nothing, so callers can append the result without testing it first.
    return reason.isEmpty() ? QString() : QStringLiteral("\n\n%1").arg(reason);
}

} // namespace

CPlot3DDialog::CPlot3DDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CPlot3DDialog"));
    setWindowTitle(QStringLiteral("Simulation Files"));
    setWindowIcon(QIcon(QStringLiteral(":/Icons/multiblock.png")));
    resize(566, 471);
    auto *layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout_3"));
    m_pTreeWidget = new QTreeWidget(this);
    m_pTreeWidget->setObjectName(QStringLiteral("m_pTreeWidget"));
    m_pTreeWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTreeWidget->setUniformRowHeights(false);
    m_pTreeWidget->header()->setDefaultSectionSize(200);
    layout->addWidget(m_pTreeWidget, 0, 0);
    m_pTransientCB = new QCheckBox(QStringLiteral("Read transient data (121 files)"), this);
    m_pTransientCB->setObjectName(QStringLiteral("m_pTransientCB"));
    layout->addWidget(m_pTransientCB, 1, 0);
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    QGridLayout *buttons = MakeCancelOkRow(this, m_pCancelB, m_pOKB);
    layout->addLayout(buttons, 3, 0);
    // Connects on_m_pOKB_clicked and on_m_pCancelB_clicked by the object names of the child
    // widgets, so it has to run after the buttons exist.
    QMetaObject::connectSlotsByName(this);
    BuildTree();
}

// Puts a new row widget on a tree item. The item must already belong to the tree for setItemWidget
// to work, and the tree then owns the widget. Clicks are reported with the row id, not a position,
// so the handler can look up where the row stands at that moment.
CPlot3DRowWidget *CPlot3DDialog::AddRow(QTreeWidgetItem *item, const QPoint &rowId)
{
    auto *row = new CPlot3DRowWidget(rowId);
    connect(row, &CPlot3DRowWidget::SignalPushButton_clicked, this, &CPlot3DDialog::SlotPushButtonClicked);
    m_pTreeWidget->setItemWidget(item, 0, row);
    return row;
}

// Gives null for a null item and for an item whose widget is of another type, such as the No Data
// Read check box. Callers can therefore pass a child that may not exist and test one result.
CPlot3DRowWidget *CPlot3DDialog::RowWidget(QTreeWidgetItem *item) const
{
    return item ? qobject_cast<CPlot3DRowWidget *>(m_pTreeWidget->itemWidget(item, 0)) : nullptr;
}

// Creates the fixed top-level items. Other methods address them by index, so the order matters: 0
// holds the grids, 1 the restart file, 2 the display file, and the No Data Read box comes last.
void CPlot3DDialog::BuildTree()
{
    m_pTreeWidget->clear();
    m_pTreeWidget->setHeaderHidden(true);
    const struct {
        const char *text;
        RowKind_e kind;
        const QString &icon;
    } headers[] = {{"Grid, Solution, and Function Files", GridRow, kAddIcon},
                   {"FieldView Restart", RestartRow, kBrowseIcon},
                   {"Display File", DisplayRow, kBrowseIcon}};
    for (const auto &header : headers) {
        auto *item = new QTreeWidgetItem(m_pTreeWidget);
        CPlot3DRowWidget *row = AddRow(item, QPoint(header.kind, -1));
        row->AddLabel(QString::fromLatin1(header.text), true);
        row->AddButton(header.icon);
        // Restart and display each get one child row with an empty edit, which SetSourceFiles
        // fills. Rows below the grid header come later, from AddGridRow.
        if (header.kind != GridRow)
            AddRow(new QTreeWidgetItem(item), QPoint(header.kind, 0))->AddTextLineEdit(QString());
    }
    auto *item = new QTreeWidgetItem(m_pTreeWidget);
    m_pNoDataReadCB = new QCheckBox(QStringLiteral("No Data Read"));
    m_pNoDataReadCB->setToolTip(QStringLiteral("Apply the FieldView Restart or Display File on top of the "
                                               "simulation's existing data, without re-reading grid/Q files"));
    m_pTreeWidget->setItemWidget(item, 0, m_pNoDataReadCB);
    m_pTreeWidget->expandAll();
}

// Appends a grid item with its Q row as child 0 and the function group as child 1. ChooseQFile and
// ClearQFile rely on Q being child 0. This extends the row numbers but not the file sets, which
// the caller has to keep in step.
void CPlot3DDialog::AddGridRow(const CDataPack &gridSet, const CDataPack &qSet)
{
    // Counting on from the last number lets a row keep its number when an earlier one is deleted.
    // With rows 1, 2, 3 and row 2 deleted, the next new row is 4, and row 3 is found at position
    // 1.
    const qint64 number = m_GridRowNumbers.isEmpty() ? 1 : m_GridRowNumbers.last() + 1;
    m_GridRowNumbers.append(number);
    auto *gridItem = new QTreeWidgetItem(m_pTreeWidget->topLevelItem(0));
    CPlot3DRowWidget *grid = AddRow(gridItem, QPoint(GridRow, int(number)));
    grid->AddLabel(QStringLiteral("Grid:"), false);
    grid->AddTextLineEdit(FileSetSummary(gridSet, QStringLiteral("Plot3D")));
    // Delete is added first and gets button index 0, browse gets 1. SlotPushButtonClicked depends
    // on this order in the grid, Q and function rows.
    grid->AddButton(kDeleteIcon);
    grid->AddButton(kBrowseIcon);
    CPlot3DRowWidget *q = AddRow(new QTreeWidgetItem(gridItem), QPoint(QRow, int(number)));
    q->AddLabel(QStringLiteral("Q:"), false);
    q->AddTextLineEdit(FileSetSummary(qSet, QStringLiteral("Q")));
    q->AddButton(kDeleteIcon);
    q->AddButton(kBrowseIcon);
    auto *functionsItem = new QTreeWidgetItem(gridItem);
    CPlot3DRowWidget *functions = AddRow(functionsItem, QPoint(FunctionRow, -1));
    functions->AddLabel(QStringLiteral("Function Files"), false);
    functions->AddButton(kAddIcon);
    // The function files are shared, so they are listed again under each grid. Each row has its
    // own number and remembers the set it shows: with two grids and three files the rows are 1 to
    // 6, and row 5 maps to set 1.
    for (int f = 0; f < m_FunctionFileSets.size(); ++f) {
        const qint64 row = m_FunctionRows.isEmpty() ? 1 : m_FunctionRows.last().first + 1;
        m_FunctionRows.append({row, f});
        CPlot3DRowWidget *function = AddRow(new QTreeWidgetItem(functionsItem), QPoint(FunctionRow, int(row)));
        function->AddLabel(QStringLiteral("F:"), false);
        function->AddTextLineEdit(FileSetSummary(m_FunctionFileSets[f], QStringLiteral("Function")));
        function->AddButton(kDeleteIcon);
        function->AddButton(kBrowseIcon);
    }
    functionsItem->setExpanded(true);
    gridItem->setExpanded(true);
}

// Recreates the rows below the first header from the file sets. Both number lists are emptied
// along with the rows they describe, so numbering starts again at 1 and ids taken before the call
// no longer hold.
void CPlot3DDialog::RebuildGridRows()
{
    QTreeWidgetItem *top = m_pTreeWidget->topLevelItem(0);
    qDeleteAll(top->takeChildren());
    m_GridRowNumbers.clear();
    m_FunctionRows.clear();
    // The value call yields an empty pack where a grid has no Q set, and the Q row then starts
    // from that.
    for (int i = 0; i < m_GridFileSets.size(); ++i)
        AddGridRow(m_GridFileSets[i], m_QFileSets.value(i));
    m_pTreeWidget->expandAll();
}

// Counts the distinct time codes over grid, Q and function sets together, so it has to be called
// after a change to one of these lists. With none found the box is hidden, which on_m_pOKB_clicked
// treats as not transient.
void CPlot3DDialog::UpdateTransientCheckBox()
{
    const int count = DistinctTransientTimeCodes({m_GridFileSets, m_QFileSets, m_FunctionFileSets}).size();
    m_pTransientCB->setVisible(count > 0);
    m_pTransientCB->setText(QStringLiteral("Read transient data (%1 files)").arg(count));
}

// Position of the row in the parallel grid lists, or -1 when the number is not in use.
int CPlot3DDialog::FindGridRow(qint64 rowNumber) const
{
    return m_GridRowNumbers.indexOf(rowNumber);
}

// Index of the function file set that a row shows, or -1. Several rows can give the same index,
// because the sets are repeated under each grid.
int CPlot3DDialog::FindFunctionRow(qint64 rowNumber) const
{
    for (const auto &row : m_FunctionRows) {
        if (row.first == rowNumber)
            return row.second;
    }
    return -1;
}

QString CPlot3DDialog::FileSetSummary(const CDataPack &set, const QString &kind)
{
    // The leading :: reaches the free function of the same name; without it this method would call
    // itself without end.
    return ::FileSetSummary(set, kind);
}

// Visits parents before their children and leaves out items without a row widget. The tree still
// owns the widgets, so the pointers should not be kept across a rebuild of the grid rows.
QList<CPlot3DRowWidget *> CPlot3DDialog::GetRowWidgets() const
{
    QList<CPlot3DRowWidget *> rows;
    for (QTreeWidgetItemIterator it(m_pTreeWidget); *it; ++it) {
        if (CPlot3DRowWidget *row = RowWidget(*it))
            rows.append(row);
    }
    return rows;
}

CDataPack CPlot3DDialog::GetGridFileSet() const
{
    return CombineFileSets(m_GridFileSets);
}

CDataPack CPlot3DDialog::GetQFileSet() const
{
    return CombineFileSets(m_QFileSets);
}

// The box is created in BuildTree; until then the answer is false.
bool CPlot3DDialog::IsNoDataRead() const
{
    return m_pNoDataReadCB && m_pNoDataReadCB->isChecked();
}

// Replaces all three lists and rebuilds the rows. A grid or Q set that fails its probe is kept and
// left for Validate to report, while a function file that is invalid or ends up without variable
// names is dropped. Grid and Q files are paired by position; a grid without a partner gets an
// empty Q set, so both lists stay equally long.
void CPlot3DDialog::SetFiles(const QStringList &gridFiles, const QVector<qint64> &blockIndices,
                             const QStringList &qFiles, const QStringList &functionFiles,
                             const QVector<QStringList> &variableNames, bool readTransient)
{
    m_GridFileSets.clear();
    m_QFileSets.clear();
    m_GridRowNumbers.clear();
    for (int i = 0; i < gridFiles.size(); ++i) {
        CDataPack grid = ProbeFileSet(gridFiles[i], FileSetRole_e::Grid);
        // The given blocks apply to the first grid. Later grids keep whatever block list their
        // probe returned.
        if (i == 0)
            grid.SetIntList(kFileIndexList, blockIndices, {});
        m_GridFileSets.append(grid);
        const QString qFile = qFiles.value(i);
        m_QFileSets.append(qFile.isEmpty() ? CDataPack() : ProbeFileSet(qFile, FileSetRole_e::Q));
    }
    m_FunctionRows.clear();
    m_FunctionFileSets.clear();
    for (int i = 0; i < functionFiles.size(); ++i) {
        CDataPack function = ProbeFileSet(functionFiles[i], FileSetRole_e::Function);
        if (!function.GetBool(QStringLiteral("IsValid"), true))
            continue;
        // Names are looked up by the position in functionFiles, not in the kept sets, since a
        // skipped file would shift the latter.
        const QStringList names = SetFunctionVariableNames(functionFiles[i], variableNames.value(i));
        if (names.isEmpty())
            continue;
        function.SetStringList(kVariableNameList, names, {});
        m_FunctionFileSets.append(function);
    }
    m_bReadTransient = readTransient;
    m_pTransientCB->setChecked(readTransient);
    RebuildGridRows();
    UpdateTransientCheckBox();
}

// An empty name is passed on as an empty list. A list holding an empty string would add a grid set
// that has no file.
void CPlot3DDialog::SetSingleFiles(const QString &gridFile, const QVector<qint64> &blockIndices,
                                   const QString &qFile, const QStringList &functionFiles,
                                   const QVector<QStringList> &variableNames, bool readTransient)
{
    SetFiles(gridFile.isEmpty() ? QStringList() : QStringList{gridFile}, blockIndices,
             qFile.isEmpty() ? QStringList() : QStringList{qFile}, functionFiles, variableNames, readTransient);
}

// Updates the display: the file name goes into the edit and the full path into its tooltip, while
// the stored paths are left to the callers. An empty argument leaves its row unchanged, so one row
// can be updated without touching the other.
void CPlot3DDialog::SetSourceFiles(const QString &displayFile, const QString &fieldViewRestartFile)
{
    // The numbers are the top-level positions laid down in BuildTree.
    const QPair<int, QString> sources[] = {{1, fieldViewRestartFile}, {2, displayFile}};
    for (const auto &source : sources) {
        if (source.second.isEmpty())
            continue;
        QTreeWidgetItem *top = m_pTreeWidget->topLevelItem(source.first);
        CPlot3DRowWidget *row = RowWidget(top ? top->child(0) : nullptr);
        if (QLineEdit *edit = row ? row->GetLineEdit() : nullptr) {
            edit->setText(QFileInfo(source.second).fileName());
            edit->setToolTip(PlainToolTip(source.second));
        }
    }
}

// Turns a click into an action. In grid and function rows, number -1 means the header, whose
// button adds a file. Other numbers are translated to a list position, and one without a match is
// ignored. On file rows button 0 deletes or clears and button 1 browses; restart and display have
// a single button, so their index is not looked at.
void CPlot3DDialog::SlotPushButtonClicked(QPoint rowId, int buttonIndex)
{
    const int number = rowId.y();
    switch (rowId.x()) {
    case GridRow:
        if (number == -1) {
            if (buttonIndex == 0)
                AddGridFile();
        } else if (const int p = FindGridRow(number); p >= 0) {
            buttonIndex == 0 ? DeleteGridRow(p) : ReplaceGridFile(p);
        }
        break;
    case QRow:
        if (const int p = FindGridRow(number); p >= 0)
            buttonIndex == 0 ? ClearQFile(p) : ChooseQFile(p);
        break;
    case FunctionRow:
        if (number == -1) {
            if (buttonIndex == 0)
                AddFunctionFile(-1);
        } else if (const int f = FindFunctionRow(number); f >= 0) {
            if (buttonIndex == 0)
                DeleteFunctionFile(f);
            else if (buttonIndex == 1)
                AddFunctionFile(f);
        }
        break;
    case DisplayRow:
        ReadDisplayFile();
        break;
    case RestartRow:
        ReadFieldViewRestartFile();
        break;
    default:
        break;
    }
}

// The folder is remembered and the preferences saved once a file has been chosen. Cancelling
// returns an empty string and changes no preference.
QString CPlot3DDialog::ChooseFile(const QString &caption, const QString &filter)
{
    CPreferences &preferences = CPreferences::Instance();
    const QString path = Prompts().GetOpenFileName(nullptr, caption, preferences.GetRecentDirectory(), filter);
    if (path.isEmpty())
        return QString();
    preferences.SetRecentDirectory(QFileInfo(path).absolutePath());
    preferences.Save(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
    return path;
}

void CPlot3DDialog::RefuseFile(const QString &reason)
{
    Prompts().Critical(this, QStringLiteral("Invalid file"),
                       QStringLiteral("The selected file could not be identified") + Reason(reason));
}

// The set is written on success alone, so the caller's value survives a refusal or a cancel. The
// probe comes first, so that the user is not asked to pick blocks from a file that will be
// refused.
bool CPlot3DDialog::ChooseGridFile(CDataPack &set)
{
    const QString path = ChooseFile(kGridCaption, kGridFilter);
    if (path.isEmpty())
        return false;
    CDataPack grid = ProbeFileSet(path, FileSetRole_e::Grid);
    if (!grid.GetBool(QStringLiteral("IsValid"), true)) {
        RefuseFile(FileSetRefusal(grid, FileSetRole_e::Grid));
        return false;
    }
    const QVector<qint64> blocks = SelectGridsToImport(path);
    // An empty choice is treated like cancelling, because Validate would refuse a grid without
    // blocks.
    if (blocks.isEmpty())
        return false;
    grid.SetIntList(kFileIndexList, blocks, {});
    set = grid;
    return true;
}

void CPlot3DDialog::AddGridFile()
{
    CDataPack grid;
    if (!ChooseGridFile(grid))
        return;
    m_GridFileSets.append(grid);
    // The empty Q set holds the new grid's place, which keeps both lists equally long.
    m_QFileSets.append(CDataPack());
    AddGridRow(grid, CDataPack());
    UpdateTransientCheckBox();
}

// Swaps the set in place and updates a single edit, so no rebuild is needed. The Q set stays, and
// Validate later compares its dimensions with those of the new grid.
void CPlot3DDialog::ReplaceGridFile(int position)
{
    CDataPack grid;
    if (!ChooseGridFile(grid))
        return;
    m_GridFileSets[position] = grid;
    if (CPlot3DRowWidget *row = RowWidget(m_pTreeWidget->topLevelItem(0)->child(position)))
        row->GetLineEdit()->setText(FileSetSummary(grid, QStringLiteral("Plot3D")));
    UpdateTransientCheckBox();
}

// Removes the same position from the three parallel lists and from the tree. The function file
// sets stay, since they do not belong to a single grid.
void CPlot3DDialog::DeleteGridRow(int position)
{
    m_GridFileSets.remove(position);
    m_QFileSets.remove(position);
    m_GridRowNumbers.remove(position);
    // takeChild gives up ownership of the item, so it has to be deleted here; its Q and function
    // rows go with it.
    delete m_pTreeWidget->topLevelItem(0)->takeChild(position);
    UpdateTransientCheckBox();
}

// Stores the Q set once its probe succeeds. Whether it fits the grid is left to Validate, so the
// user can change grid and Q file in either order.
void CPlot3DDialog::ChooseQFile(int position)
{
    const QString path = ChooseFile(QStringLiteral("Select Q File"), QStringLiteral("Q Files (*.q);; All Files(*)"));
    if (path.isEmpty())
        return;
    const CDataPack q = ProbeFileSet(path, FileSetRole_e::Q);
    if (!q.GetBool(QStringLiteral("IsValid"), true)) {
        RefuseFile(FileSetRefusal(q, FileSetRole_e::Q));
        return;
    }
    m_QFileSets[position] = q;
    QTreeWidgetItem *grid = m_pTreeWidget->topLevelItem(0)->child(position);
    if (CPlot3DRowWidget *row = RowWidget(grid ? grid->child(0) : nullptr))
        row->GetLineEdit()->setText(FileSetSummary(q, QStringLiteral("Q")));
    UpdateTransientCheckBox();
}

// Puts an empty pack in the set's place. Removing the entry would shift the Q sets of the later
// grids onto the wrong rows.
void CPlot3DDialog::ClearQFile(int position)
{
    m_QFileSets[position] = CDataPack();
    QTreeWidgetItem *grid = m_pTreeWidget->topLevelItem(0)->child(position);
    if (CPlot3DRowWidget *row = RowWidget(grid ? grid->child(0) : nullptr))
        row->GetLineEdit()->clear();
    UpdateTransientCheckBox();
}

// Adds a function file, or replaces the one at replacePosition when that is not negative. Nothing
// is stored until both the probe and the variable names have succeeded. The rows are rebuilt
// because the file appears under each grid, not in one place.
void CPlot3DDialog::AddFunctionFile(int replacePosition)
{
    const QString path =
        ChooseFile(QStringLiteral("Select file"), QStringLiteral("Function Files (*.f);; All Files(*)"));
    if (path.isEmpty())
        return;
    CDataPack function = ProbeFileSet(path, FileSetRole_e::Function);
    if (!function.GetBool(QStringLiteral("IsValid"), true)) {
        RefuseFile(FileSetRefusal(function, FileSetRole_e::Function));
        return;
    }
    // The comparison is on the path text and is made for added files, so a row can be given its
    // own file again.
    if (replacePosition < 0) {
        for (const CDataPack &set : m_FunctionFileSets) {
            if (set.GetString(kFileName, QString()) == path) {
                Prompts().Critical(this, QStringLiteral("Function Exists"),
                                   QStringLiteral("The selected function file was already selected"));
                return;
            }
        }
    }
    const QStringList names = SetFunctionVariableNames(path, {});
    if (names.isEmpty())
        return;
    function.SetStringList(kVariableNameList, names, {});
    if (replacePosition < 0)
        m_FunctionFileSets.append(function);
    else
        m_FunctionFileSets[replacePosition] = function;
    RebuildGridRows();
    UpdateTransientCheckBox();
}

// Removal moves the later sets down by one, so the indices held in m_FunctionRows would point to
// the wrong sets without the rebuild.
void CPlot3DDialog::DeleteFunctionFile(int position)
{
    m_FunctionFileSets.remove(position);
    RebuildGridRows();
    UpdateTransientCheckBox();
}

// Path and record have to be set together, since HasFieldViewRestart goes by the path alone.
void CPlot3DDialog::SetFieldViewRestart(const QString &path, const CFieldViewRestart &record)
{
    m_FieldViewRestartPath = path;
    m_FieldViewRestart = record;
    SetSourceFiles(QString(), path);
}

void CPlot3DDialog::ReadFieldViewRestartFile()
{
    const QString path = ChooseFile(QStringLiteral("Select FieldView Restart File"), QStringLiteral("All Files (*)"));
    if (path.isEmpty())
        return;
    if (!IsFieldViewRestartFile(path)) {
        Prompts().Warning(this, QStringLiteral("FieldView Import"),
                          QStringLiteral("This file is not a valid FieldView restart .dat file:\n%1").arg(path));
        return;
    }
    CFieldViewRestart record;
    record.Load(path);
    // Done before the record is copied into the dialog, so that the stored copy includes the
    // result.
    record.ResolveSeedPositions();
    // An empty data set takes the restart's grid and solution files, paired
    // by position, every block of the first grid.
    const bool empty = m_GridFileSets.isEmpty() ||
                       m_GridFileSets.first().GetString(QStringLiteral("FileName"), QString()).isEmpty();
    if (empty && !record.gridFiles.isEmpty()) {
        QVector<qint64> blocks;
        // One entry per block, so a first grid with three blocks gives the list 0, 1, 2.
        const int count = GetFileSetDims(ProbeFileSet(record.gridFiles.first(), FileSetRole_e::Grid)).size();
        for (int b = 0; b < count; ++b)
            blocks.append(b);
        SetFiles(record.gridFiles, blocks, record.solutionFiles, {}, {}, false);
    }
    SetFieldViewRestart(path, record);
}

// The checks all come before the first change, so a refused file leaves the file sets and the
// display row as they were. The first grid file has to exist even when No Data Read is checked.
void CPlot3DDialog::ReadDisplayFile()
{
    const QString path =
        ChooseFile(QStringLiteral("Select Display File"), QStringLiteral("Display Files (*.disp);;All Files (*)"));
    if (path.isEmpty())
        return;
    const QString title = QStringLiteral("Display File");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompts().Warning(this, title, QStringLiteral("Could not open:\n%1").arg(path));
        return;
    }
    // Trimming lets white space before the opening brace pass the test below.
    const QByteArray content = file.readAll().trimmed();
    if (!content.startsWith('{')) {
        Prompts().Warning(this, title, QStringLiteral("Only JSON .disp files are supported here."));
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(content);
    if (!document.isObject()) {
        Prompts().Warning(this, title, QStringLiteral("Invalid display file format."));
        return;
    }
    const SDisplayDataFiles files =
        ReadDisplayDataFiles(document.object().value(QStringLiteral("userCustomSettings")).toObject(),
                             {QFileInfo(path).absolutePath()});
    if (files.gridFiles.isEmpty() || !QFileInfo::exists(files.gridFiles.first())) {
        Prompts().Warning(this, title, QStringLiteral("Display file does not reference an accessible grid file."));
        return;
    }
    // With No Data Read checked the current file sets stay. The display path is still stored,
    // which is what allows OK to accept without validating them.
    if (!IsNoDataRead())
        SetFiles(files.gridFiles, files.blockIndices, files.qFiles, files.functionFiles, {}, false);
    m_DisplayFile = path;
    SetSourceFiles(path, QString());
}

// The flag in the stored set dates from when the file was probed, so the file is probed afresh and
// the new result decides.
bool CPlot3DDialog::IsStillUsable(const CDataPack &set, FileSetRole_e role)
{
    const QString name = set.GetString(kFileName, QString());
    const CDataPack now = ProbeFileSet(name, role);
    if (now.GetBool(QStringLiteral("IsValid"), true))
        return true;
    Prompts().Critical(this, QStringLiteral("Invalid File"),
                       QStringLiteral("The file %1 is not valid").arg(name) + Reason(FileSetRefusal(now, role)));
    return false;
}

// Stops at the first problem, tells the user and returns false. The first grid must be usable.
// Each named grid is then checked by its stored flag, by a new probe, by its chosen blocks and
// finally by its Q file, so dimensions are not compared for a set already known to be invalid.
bool CPlot3DDialog::Validate()
{
    const QString gridTitle = QStringLiteral("Grid File");
    if (m_GridFileSets.isEmpty() || !IsFileSetUsable(m_GridFileSets.first())) {
        const QString reason =
            m_GridFileSets.isEmpty() ? QString() : FileSetRefusal(m_GridFileSets.first(), FileSetRole_e::Grid);
        Prompts().Critical(this, gridTitle, QStringLiteral("Please select a valid grid file") + Reason(reason));
        return false;
    }
    const QString invalid = QStringLiteral("The file %1 is not valid");
    for (int i = 0; i < m_GridFileSets.size(); ++i) {
        const CDataPack &grid = m_GridFileSets[i];
        const QString name = grid.GetString(kFileName, QString());
        if (name.isEmpty())
            continue;
        if (!grid.GetBool(QStringLiteral("IsValid"), true)) {
            Prompts().Critical(this, QStringLiteral("Invalid File"),
                               invalid.arg(name) + Reason(FileSetRefusal(grid, FileSetRole_e::Grid)));
            return false;
        }
        if (!IsStillUsable(grid, FileSetRole_e::Grid))
            return false;
        const QVector<qint64> indices = grid.GetIntList(kFileIndexList, {});
        if (indices.isEmpty()) {
            Prompts().Critical(this, gridTitle, QStringLiteral("Please select the blocks for %1").arg(name));
            return false;
        }
        const QVector<IVector3D> dims = GetFileSetDims(grid);
        for (qint64 index : indices) {
            // Indices start at zero, so a grid with 4 blocks accepts 0 to 3.
            if (index < 0 || index >= dims.size()) {
                Prompts().Critical(this, gridTitle, QStringLiteral("Block index exceeds grid size in %1").arg(name));
                return false;
            }
        }
        const CDataPack q = m_QFileSets.value(i);
        const QString qName = q.GetString(kFileName, QString());
        // The Q file is optional, so a grid without one has passed at this point.
        if (qName.isEmpty())
            continue;
        if (!q.GetBool(QStringLiteral("IsValid"), true)) {
            Prompts().Critical(this, QStringLiteral("Invalid File"),
                               invalid.arg(qName) + Reason(FileSetRefusal(q, FileSetRole_e::Q)));
            return false;
        }
        if (!IsStillUsable(q, FileSetRole_e::Q))
            return false;
        // Compares the complete lists: the Q file needs the same number of blocks, in the same
        // order and with equal dimensions, including blocks the user did not select.
        if (GetFileSetDims(q) != dims) {
            Prompts().Critical(this, QStringLiteral("Dimensions Mismatch"),
                               QStringLiteral("Q file %1 does not match its grid file").arg(qName));
            return false;
        }
    }
    return true;
}

void CPlot3DDialog::on_m_pOKB_clicked()
{
    // The file sets are not going to be read in this case, so they are not validated, and
    // m_bReadTransient keeps its earlier value.
    if (IsNoDataRead() && !m_DisplayFile.isEmpty()) {
        accept();
        return;
    }
    if (!Validate())
        return;
    // isVisibleTo asks whether the box is hidden within the dialog, whether or not the dialog
    // itself is on screen. A box that is checked but hidden counts as false. The flag is set
    // before accept, so it is ready when the dialog closes.
    m_bReadTransient = m_pTransientCB->isVisibleTo(this) && m_pTransientCB->isChecked();
    accept();
}

void CPlot3DDialog::on_m_pCancelB_clicked()
{
    reject();
}
