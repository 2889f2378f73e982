/*
 * Builds a dialog for picking rows from a table, and on top of it the questions that ask for
 * blocks of a grid file. A caller sets up columns, headers and rows, runs the dialog and then
 * reads the rows that the OK handler stored. The filter only hides rows, so the OK handler checks
 * for hidden ones itself. The two grid functions do not create this dialog: they read the block
 * dimensions, ask through IPromptService and turn the chosen rows into zero-based block indices.
 */
#include "gui/dialogs/CListDialog.h"

#include "foundation/IPromptService.h"
#include "foundation/PlainToolTip.h"
#include "foundation/PutCurrentFileFirst.h"
#include "io/detection/GridFileDetection.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpacerItem>
#include <QTableWidget>

CListDialog::CListDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CListDialog"));
    resize(334, 337);
    setWindowTitle(QStringLiteral("Dialog"));

    m_pLayout = new QGridLayout(this);
    m_pLayout->setObjectName(QStringLiteral("gridLayout"));

    m_pFilterE = new QLineEdit(this);
    m_pFilterE->setObjectName(QStringLiteral("m_pFilterE"));
    m_pFilterE->setClearButtonEnabled(true);
    m_pFilterE->setPlaceholderText(QStringLiteral("Filter"));
    m_pFilterE->setVisible(false);
    m_pLayout->addWidget(m_pFilterE, 0, 0, 1, 3);

    m_pTable = new QTableWidget(this);
    m_pTable->setObjectName(QStringLiteral("m_pTable"));
    m_pTable->setColumnCount(1);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->verticalHeader()->setVisible(false);
    m_pTable->horizontalHeader()->setVisible(true);
    m_pTable->horizontalHeader()->setStretchLastSection(true);
    m_pLayout->addWidget(m_pTable, 1, 0, 1, 3);

    m_pLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2,
                       0);
    m_pOKB = new QPushButton(QStringLiteral("OK"), this);
    m_pOKB->setObjectName(QStringLiteral("m_pOKB"));
    m_pOKB->setFixedWidth(93);
    m_pLayout->addWidget(m_pOKB, 2, 1);
    m_pCancelB = new QPushButton(QStringLiteral("Cancel"), this);
    m_pCancelB->setObjectName(QStringLiteral("m_pCancelB"));
    m_pCancelB->setFixedWidth(93);
    m_pLayout->addWidget(m_pCancelB, 2, 2);

    // Connects the on_<object name>_<signal> slots, so the children must exist and carry their
    // object names by now; renaming one without its slot silently cuts the connection.
    QMetaObject::connectSlotsByName(this);
}

void CListDialog::SetHeaderLabel(const QString &text)
{
    m_pTable->setHorizontalHeaderLabels(QStringList{text});
}

void CListDialog::SetHeaderLabels(const QStringList &texts)
{
    // Labels beyond the current column count are ignored by the table, so SetColumnCount has to
    // come first.
    m_pTable->setHorizontalHeaderLabels(texts);
}

void CListDialog::SetColumnCount(int count)
{
    m_pTable->setColumnCount(count);
}

void CListDialog::SetSelectionMode(QAbstractItemView::SelectionMode mode)
{
    m_pTable->setSelectionMode(mode);
}

void CListDialog::SetItems(const QStringList &texts, int column, bool noDisplay)
{
    const int first = noDisplay ? 1 : 0;
    // Shrinking deletes the items of the rows cut off, while the other columns keep theirs in the
    // rows that remain. With three texts and the "No Display" row there are 4 rows, and text 0
    // lands in row 1.
    m_pTable->setRowCount(texts.size() + first);
    if (noDisplay)
        m_pTable->setItem(0, column, new QTableWidgetItem(QStringLiteral("No Display")));
    for (int row = 0; row < texts.size(); ++row)
        m_pTable->setItem(row + first, column, new QTableWidgetItem(texts.at(row)));
}

void CListDialog::SetRows(const QStringList &texts, const QStringList &toolTips, int boldRow)
{
    SetItems(texts, 0, false);
    for (int row = 0; row < texts.size(); ++row) {
        QTableWidgetItem *item = m_pTable->item(row, 0);
        // value() gives an empty string where the tool tip list is shorter than the texts, so the
        // lists may differ in length.
        item->setToolTip(PlainToolTip(toolTips.value(row)));
        // SetItems has just put new items in column 0, so no bold font is left over from an
        // earlier fill.
        if (row == boldRow) {
            QFont font = item->font();
            font.setWeight(75);
            item->setFont(font);
        }
    }
}

void CListDialog::SelectItem(const QVector<qint64> &rows)
{
    // One selection of the runs of consecutive rows: selecting row by row
    // merges each into all selected before it.
    QItemSelection runs;
    QSet<qint64> seen;
    const QAbstractItemModel *model = m_pTable->model();
    qint64 first = -1;
    qint64 last = -1;
    // Closes the run from first to last; before the first valid row, first is still -1 and nothing
    // is added.
    const auto addRun = [&] {
        if (first >= 0)
            runs.select(model->index(int(first), 0), model->index(int(last), 0));
    };
    for (const qint64 row : rows) {
        if (row < 0 || row >= m_pTable->rowCount() || seen.contains(row))
            continue;
        seen.insert(row);
        // Only a row directly after the previous one extends the run. Rows 4, 5, 5, 6, 9 give the
        // runs 4 to 6 and 9 to 9, the second 5 being skipped; 6, 5 would give two runs, which
        // select the same rows.
        if (first >= 0 && row == last + 1) {
            last = row;
            continue;
        }
        addRun();
        first = last = row;
    }
    addRun();
    // The runs cover column 0 only and the Rows flag widens them to whole rows. An empty list
    // clears the selection.
    m_pTable->selectionModel()->select(runs, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CListDialog::ShowFilter(bool visible, bool caseSensitive)
{
    m_pFilterE->setVisible(visible);
    // The filter slot reads this when the text changes, so a new value takes effect with the next
    // edit.
    m_bCaseSensitive = caseSensitive;
}

void CListDialog::SetCancelButtonText(const QString &text)
{
    m_pCancelB->setText(text);
}

void CListDialog::AddCheckBox(const QString &text, bool checked)
{
    // There is one check box at most: a second call changes neither its text nor its state.
    if (m_pCheckBox)
        return;
    m_pCheckBox = new QCheckBox(text, this);
    m_pCheckBox->setChecked(checked);
    if (QLayoutItem *spacer = m_pLayout->itemAtPosition(2, 0)) {
        // The cell is held by the stretching spacer from the constructor. removeItem hands the
        // item back without deleting it, so it is deleted here before the check box takes its
        // place.
        m_pLayout->removeItem(spacer);
        delete spacer;
    }
    m_pLayout->addWidget(m_pCheckBox, 2, 0);
}

bool CListDialog::IsCheckBoxChecked() const
{
    return m_pCheckBox && m_pCheckBox->isChecked();
}

void CListDialog::on_m_pOKB_clicked()
{
    // The rows shown with a selected cell that holds an item, each once,
    // in the order of the selection.
    m_SelectedRows.clear();
    // One row can lie in several selection ranges, for instance when separate cells of it were
    // selected.
    QSet<qint64> seen;
    for (const QItemSelectionRange &range : m_pTable->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            // Filtering a row away does not deselect it, so hidden rows are left out here; the
            // user gets only what is visible.
            if (seen.contains(row) || m_pTable->isRowHidden(row))
                continue;
            bool filled = false;
            for (int column = range.left(); column <= range.right() && !filled; ++column)
                filled = m_pTable->item(row, column) != nullptr && !m_pTable->isColumnHidden(column);
            // A row without an item in this range is not marked as seen, so a later range covering
            // other columns can still add it.
            if (filled) {
                seen.insert(row);
                m_SelectedRows.append(row);
            }
        }
    }
    accept();
}

void CListDialog::on_m_pCancelB_clicked()
{
    reject();
}

void CListDialog::on_m_pFilterE_textChanged(const QString &text)
{
    if (m_pTable->columnCount() < 1)
        return;
    const Qt::CaseSensitivity sensitivity = m_bCaseSensitive ? Qt::CaseSensitive
                                                             : Qt::CaseInsensitive;
    // A row stays when at least one cell contains the text; empty cells never match, and an empty
    // filter shows every row again. Ignoring case, "wing" keeps a row with "Wing_2".
    for (int row = 0; row < m_pTable->rowCount(); ++row) {
        bool matches = text.isEmpty();
        for (int column = 0; column < m_pTable->columnCount() && !matches; ++column) {
            const QTableWidgetItem *item = m_pTable->item(row, column);
            matches = item && item->text().contains(text, sensitivity);
        }
        m_pTable->setRowHidden(row, !matches);
    }
}

void FillListDialog(CListDialog &dialog, QStringList &paths, QStringList &names,
                    const QString &currentPath)
{
    // Both lists are reordered together, so that each name still has its path at the same index
    // when SetRows pairs them.
    const int currentRow = PutCurrentFileFirst(paths, names, currentPath);
    dialog.SetRows(names, paths, currentRow);
}

namespace {

// Counts the directions that are not a single layer: 65 x 33 x 17 gives 3, 65 x 33 x 1 gives 2 and
// 1 x 1 x 1 gives 0.
int Dimensionality(const IVector3D &dimensions)
{
    return int(dimensions.i != 1) + int(dimensions.j != 1) + int(dimensions.k != 1);
}

} // namespace

QVector<qint64> SelectGridsToImport(const QString &path)
{
    if (path.isEmpty())
        return {};
    const std::vector<IVector3D> blocks = ReadGridDimensions(path);
    IPromptService &prompts = IPromptService::Instance();
    if (blocks.empty()) {
        prompts.Critical(nullptr, QStringLiteral("Grid File Error"),
                         QStringLiteral("The selected file is not valid grid file"));
        return {};
    }
    IPromptService::SListChoice choice;
    choice.title = QStringLiteral("Import Grids");
    choice.iconPath = QStringLiteral(":/Icons/Import.png");
    choice.header = QStringLiteral("Select grids to import");
    // Every block gets a row, so the row number is the block index, although the text counts from
    // 1.
    for (size_t i = 0; i < blocks.size(); ++i) {
        const IVector3D &block = blocks[i];
        choice.rows.append(QStringLiteral("%1.\t%2 x %3 x %4").arg(i + 1).arg(block.i).arg(block.j).arg(block.k));
        choice.preselectedRows.append(qint64(i));
    }
    choice.selectionMode = QAbstractItemView::ExtendedSelection;
    if (!prompts.ChooseFromList(nullptr, choice) || choice.selectedRows.isEmpty())
        return {};
    QVector<qint64> selected;
    for (qint64 row : choice.selectedRows) {
        if (row >= 0 && row < qint64(blocks.size()))
            selected.append(row);
    }
    if (selected.isEmpty())
        return {};
    // The first picked block sets the measure for the others: picking 65 x 33 x 17 together with
    // 65 x 33 x 1 compares 3 with 2 and discards the whole choice, not just the odd block.
    const int first = Dimensionality(blocks[size_t(selected.first())]);
    for (qint64 row : selected) {
        if (Dimensionality(blocks[size_t(row)]) != first) {
            prompts.Critical(nullptr, QStringLiteral("Dimensionality Mismatch"),
                             QStringLiteral("The dimensionality of the grids in the selected file is inconsistent."));
            return {};
        }
    }
    return selected;
}

qint64 SelectZoneGrid(const QString &path, const IVector3D &dimensions)
{
    const std::vector<IVector3D> blocks = ReadGridDimensions(path);
    const bool any = dimensions == IVector3D{};
    QVector<qint64> candidates;
    IPromptService::SListChoice choice;
    for (size_t i = 0; i < blocks.size(); ++i) {
        const IVector3D &block = blocks[i];
        if (!any && block != dimensions)
            continue;
        // Skipped blocks make rows and block indices differ, so candidates maps one to the other.
        // If blocks 0 and 2 fit, the rows read "1 ." and "3 ." and picking row 1 answers 2.
        candidates.append(qint64(i));
        choice.rows.append(QStringLiteral("%1 . %2 x %3 x %4").arg(i + 1).arg(block.i).arg(block.j).arg(block.k));
    }
    if (candidates.isEmpty())
        return -1;
    if (candidates.size() == 1)
        return candidates.first();
    choice.title = QStringLiteral("Select Zone Grid");
    choice.header = QStringLiteral("Select Grid From File");
    choice.selectionMode = QAbstractItemView::SingleSelection;
    if (!IPromptService::Instance().ChooseFromList(nullptr, choice) || choice.selectedRows.size() != 1)
        return -1;
    const qint64 row = choice.selectedRows.first();
    // The row is checked against the candidates, not against all blocks, before it is translated.
    return row >= 0 && row < candidates.size() ? candidates.at(int(row)) : -1;
}
