// The solver dock's Materials page: materials, their blocks, tables,
// porous constants and decomposition components.
#include "modules/tarno/docks/CTarnoSolverDataDock.h"

#include "core/simulation/SolverPackEntries.h"
#include "foundation/IPromptService.h"
#include "gui/dialogs/OpenFileDialog.h"
#include "modules/kelvo/shared/docks/FieldRanges.h"
#include "modules/kelvo/shared/docks/SolverFieldText.h"
#include "modules/tarno/docks/CTarnoSolverDataDockUi.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

namespace
{
// Stored texts past the seventh are not shown in the components table. The input file writer
// likewise takes seven texts from a component.
constexpr int kComponentColumns = 7;

// Searches the simulation's block items for the id, since materials store block ids and not names.
QString BlockName(const ISimulation &simulation, qint64 id)
{
    for (CItem *item : simulation.GetItemList(CTarnoUnsBlock::kItemType)) {
        if (item->GetId() == id)
            return item->GetDisplayName();
    }
    // An id that no block item carries still gets a readable entry, such as "Block 12" for id 12,
    // so the table shows that the material lists it.
    return QString("Block %1").arg(id);
}

// A table's height fits its header and rows, with room for at least the
// minimum number of rows.
void FitTableHeight(QTableWidget *table, int minimumRows)
{
    int height = table->horizontalHeader()->height() + 2 * table->frameWidth();
    for (int row = 0; row < table->rowCount(); ++row)
        height += table->rowHeight(row);
    // Missing rows count with the default row height. With no rows and a minimum of 2, two default
    // heights are added and the table does not collapse to its header.
    for (int row = table->rowCount(); row < minimumRows; ++row)
        height += table->verticalHeader()->defaultSectionSize();
    // Equal minimum and maximum pin the height, so the layout can neither stretch nor squeeze the
    // table.
    table->setMinimumHeight(height);
    table->setMaximumHeight(height);
}

// Raises the refresh flag for one scope, so that handlers called by programmatic changes return
// without storing anything. It puts back the earlier value rather than false, because guards nest:
// RefreshMaterials holds one while the functions it calls create their own, and the end of an
// inner guard must not lower the flag early.
class CRefreshGuard
{
public:
    explicit CRefreshGuard(bool &flag) : m_rFlag(flag), m_bWas(flag) { m_rFlag = true; }
    ~CRefreshGuard() { m_rFlag = m_bWas; }

private:
    bool &m_rFlag;
    bool m_bWas;
};
} // namespace

// Builds the pack key of a field of the selected material from its id, not its row: id 3 and
// "PermV" give "Material.3.PermV". Without a simulation or a material at that row the result is
// empty, and the storing functions must test for that before they edit.
QString CTarnoSolverDataDock::MaterialKey(const QString &field) const
{
    CTarnoSimulation *simulation = FindTarnoSimulation();
    if (!simulation)
        return QString();
    const qint64 id = GetMaterialId(simulation->GetTarnoSolver(), m_nCurrentMaterial);
    return id < 0 ? QString() : QString("Material.%1.%2").arg(id).arg(field);
}

// The material count, the material combo and the blocks table are left out on purpose of this
// list: they act on the set of materials and must stay usable when none is selected.
void CTarnoSolverDataDock::EnableMaterialFields(bool enabled)
{
    CTarnoSolverDataDockUi &f = *m_pForm;
    for (QWidget *w : std::initializer_list<QWidget *>{
             f.m_pVirginTableE, f.m_pVirginTableB, f.m_pCharTableE, f.m_pCharTableB, f.m_pGasTableE, f.m_pGasTableB,
             f.m_pBTableE, f.m_pBTableB, f.m_pPermVE, f.m_pPermCE, f.m_pPorosityE, f.m_pAblationFilesTable,
             f.m_pAddAblationFilesB, f.m_pRemoveAblationFilesB})
        w->setEnabled(enabled);
}

// The caller must have checked that a simulation exists, as the pointer is used here without a
// test. The guard silences the combo's index handler, so the caller must also refresh the
// material's fields itself.
void CTarnoSolverDataDock::RefillMaterialCombo()
{
    const CTarnoSolver &s = FindTarnoSimulation()->GetTarnoSolver();
    CRefreshGuard guard(m_bRefreshing);
    m_pForm->m_pCurrentMaterialCB->clear();
    for (qint64 row = 0; row < GetMaterialCount(s); ++row)
        m_pForm->m_pCurrentMaterialCB->addItem(GetMaterialName(s, row));
    // The selected row may be gone after the count has shrunk, so the selection returns to the
    // first material.
    m_nCurrentMaterial = 0;
    m_pForm->m_pCurrentMaterialCB->setCurrentIndex(0);
}

// Refills the whole page. The combo comes before the fields because it resets m_nCurrentMaterial,
// which refreshCurrentMaterialData reads.
void CTarnoSolverDataDock::RefreshMaterials()
{
    CTarnoSimulation *simulation = FindTarnoSimulation();
    if (!simulation)
        return;
    const qint64 blocks = simulation->GetItemList(CTarnoUnsBlock::kItemType).size();
    // There may be as many materials as blocks, but at least one: no blocks give a limit of 1,
    // five blocks a limit of 5. The count field's handler clamps to this value.
    m_nMaxMaterialCount = std::max<qint64>(1, blocks);
    CRefreshGuard guard(m_bRefreshing);
    m_pForm->m_pMaterialCountE->setText(QString::number(GetMaterialCount(simulation->GetTarnoSolver())));
    m_pForm->m_pMaterialCountE->setEnabled(blocks > 1);
    RefillMaterialCombo();
    refreshMaterialBlocksTable();
    refreshCurrentMaterialData();
}

// Grows or shrinks the material list at its end until it has the entered length, then rebuilds the
// page from the changed list.
void CTarnoSolverDataDock::on_m_pMaterialCountE_editingFinished()
{
    CTarnoSimulation *simulation = FindTarnoSimulation();
    if (m_bRefreshing || !simulation)
        return;
    bool ok = false;
    qint64 count = m_pForm->m_pMaterialCountE->text().toLongLong(&ok, 10);
    if (!ok)
        count = 0;
    // With a limit of 4, an entered 9 becomes 4, and 0 or unreadable text becomes 1. The result is
    // written back so that the field shows the count in use.
    count = std::min(std::max<qint64>(count, 1), m_nMaxMaterialCount);
    m_pForm->m_pMaterialCountE->setText(QString::number(count));
    // Leaving the field without a change also ends up here. Returning now avoids an empty edit and
    // keeps the selected material, which the refill below would reset.
    if (count == GetMaterialCount(simulation->GetTarnoSolver()))
        return;
    Edit([&](CTarnoSolver &s) {
        // The count is read anew on each pass, so the loop ends only because AddMaterialEntry
        // lengthens the list. The entry added at row 2 is named "Material 3".
        while (GetMaterialCount(s) < count) {
            const qint64 row = AddMaterialEntry(s);
            s.SetString(QString("Material.%1.Name").arg(GetMaterialId(s, row)), QString("Material %1").arg(row + 1),
                        QString());
        }
        // Rows go from the last one down, so that a removal does not shift the rows still to be
        // removed. Shrinking from 5 to 3 removes row 4, then row 3.
        for (qint64 row = GetMaterialCount(s) - 1; row >= count; --row)
            s.RemoveChild(QString("Material.%1").arg(GetMaterialId(s, row)));
    });
    RefillMaterialCombo();
    refreshMaterialBlocksTable();
    refreshCurrentMaterialData();
}

// Switches the fields to another material. An index below zero means that the combo has no
// selection, and the former material then stays current.
void CTarnoSolverDataDock::on_m_pCurrentMaterialCB_currentIndexChanged(int index)
{
    if (m_bRefreshing || index < 0)
        return;
    m_nCurrentMaterial = index;
    refreshCurrentMaterialData();
}

// Stores an edited material name. Column 1 shows the block names, which are changed through the
// dialog and not by typing.
void CTarnoSolverDataDock::on_m_pMaterialBlocksTable_cellChanged(int row, int column)
{
    CTarnoSimulation *simulation = FindTarnoSimulation();
    if (column != 0 || m_bRefreshing || !simulation || row < 0 || row >= GetMaterialCount(simulation->GetTarnoSolver()))
        return;
    QTableWidgetItem *cell = m_pForm->m_pMaterialBlocksTable->item(row, 0);
    if (!cell)
        return;
    const QString name = cell->text();
    Edit(
        [&](CTarnoSolver &s) { s.SetString(QString("Material.%1.Name").arg(GetMaterialId(s, row)), name, QString()); });
    CRefreshGuard guard(m_bRefreshing);
    // The combo lists the same names in the same row order. Renaming the item in place keeps the
    // current material selected, which a refill would not.
    m_pForm->m_pCurrentMaterialCB->setItemText(row, name);
}

// A double click on the blocks cell opens a dialog with one check box per block and stores the
// checked ids as the material's block list.
void CTarnoSolverDataDock::on_m_pMaterialBlocksTable_cellDoubleClicked(int row, int column)
{
    CTarnoSimulation *simulation = FindTarnoSimulation();
    if (column != 1 || !simulation)
        return;
    const CTarnoSolver &solver = simulation->GetTarnoSolver();
    const qint64 count = GetMaterialCount(solver);
    if (row < 0 || row >= count)
        return;
    // Gathers the blocks held by the other materials. Their boxes are disabled below, so that the
    // user cannot give one block to two materials.
    QSet<qint64> others;
    for (qint64 other = 0; other < count; ++other) {
        if (other != row) {
            for (qint64 id : GetMaterialBlockList(solver, other))
                others.insert(id);
        }
    }
    const QVector<qint64> own = GetMaterialBlockList(solver, row);

    QDialog dialog(this);
    dialog.setWindowTitle(QString("Assign Blocks to %1").arg(GetMaterialName(solver, row)));
    auto *layout = new QVBoxLayout(&dialog);
    QVector<QCheckBox *> boxes;
    for (CItem *block : simulation->GetItemList(CTarnoUnsBlock::kItemType)) {
        auto *box = new QCheckBox(block->GetDisplayName(), &dialog);
        // The id travels with the box, because the display name is only a label and cannot be
        // turned back into a block.
        box->setProperty("blockId", block->GetId());
        box->setChecked(own.contains(block->GetId()));
        if (others.contains(block->GetId())) {
            box->setEnabled(false);
            box->setToolTip("Already assigned to another material");
        }
        layout->addWidget(box);
        boxes.append(box);
    }
    auto *buttons = new QHBoxLayout();
    auto *ok = new QPushButton("OK", &dialog);
    auto *cancel = new QPushButton("Cancel", &dialog);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Cancelling or closing the dialog leaves the stored list as it was.
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The list is rebuilt from the boxes alone, so after OK it holds only ids of blocks that the
    // simulation has, in the order of its item list.
    QVector<qint64> chosen;
    for (QCheckBox *box : boxes) {
        if (box->isChecked())
            chosen.append(box->property("blockId").toLongLong());
    }
    Edit([&](CTarnoSolver &s) { SetMaterialBlockList(s, row, chosen); });
    refreshMaterialBlocksTable();
}

void CTarnoSolverDataDock::refreshMaterialBlocksTable()
{
    CTarnoSimulation *simulation = FindTarnoSimulation();
    if (!simulation)
        return;
    // Setting the cells below signals cell changes. Without the guard the handler would store each
    // name again while the table is being filled.
    CRefreshGuard guard(m_bRefreshing);
    const CTarnoSolver &s = simulation->GetTarnoSolver();
    QTableWidget *table = m_pForm->m_pMaterialBlocksTable;
    table->setRowCount(int(GetMaterialCount(s)));
    for (int row = 0; row < table->rowCount(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(GetMaterialName(s, row)));
        QStringList names;
        for (qint64 id : GetMaterialBlockList(s, row))
            names.append(BlockName(*simulation, id));
        auto *blocks = new QTableWidgetItem(names.join(", "));
        // Typing must not alter the joined names, as they are derived from ids. A double click on
        // this cell opens the assignment dialog instead.
        blocks->setFlags(blocks->flags() & ~Qt::ItemIsEditable);
        table->setItem(row, 1, blocks);
    }
    FitTableHeight(table, 0);
}

// Loads the selected material into the fields. When there is none, the fields are disabled and
// keep their last texts.
void CTarnoSolverDataDock::refreshCurrentMaterialData()
{
    CTarnoSimulation *simulation = FindTarnoSimulation();
    if (!simulation)
        return;
    CRefreshGuard guard(m_bRefreshing);
    const CTarnoSolver &s = simulation->GetTarnoSolver();
    // Without a material there is nothing the fields could edit.
    const bool present = m_nCurrentMaterial >= 0 && m_nCurrentMaterial < GetMaterialCount(s);
    EnableMaterialFields(present);
    if (!present)
        return;
    CTarnoSolverDataDockUi &f = *m_pForm;
    f.m_pVirginTableE->setText(s.GetString(MaterialKey("VirginTable"), QString()));
    f.m_pCharTableE->setText(s.GetString(MaterialKey("CharTable"), QString()));
    f.m_pGasTableE->setText(s.GetString(MaterialKey("GasTable"), QString()));
    f.m_pBTableE->setText(s.GetString(MaterialKey("BTable"), QString()));
    // A value that was never stored reads as kUnsetFieldValue. StoreMaterialReal passes the same
    // default when it writes, and the two must stay equal.
    f.m_pPermVE->setText(UnsetFieldNumber(s.GetDouble(MaterialKey("PermV"), kUnsetFieldValue)));
    f.m_pPermCE->setText(UnsetFieldNumber(s.GetDouble(MaterialKey("PermC"), kUnsetFieldValue)));
    f.m_pPorosityE->setText(UnsetFieldNumber(s.GetDouble(MaterialKey("Porosity"), kUnsetFieldValue)));
    refreshAblationFileList();
}

// Stores the text as it stands, without checking it. An empty text is allowed, and the input file
// writer then leaves that table's line out.
void CTarnoSolverDataDock::StoreMaterialText(const QLineEdit *field, const char *name)
{
    const QString key = MaterialKey(name);
    if (m_bRefreshing || key.isEmpty())
        return;
    Edit([&](CTarnoSolver &s) { s.SetString(key, field->text(), QString()); });
}

// Runs on every keystroke of the porous constants, so half-typed text is normal here. Text that
// fails the range or number check is skipped and the last stored value stays. The true argument
// lets the field be unset.
void CTarnoSolverDataDock::StoreMaterialReal(const QLineEdit *field, const char *name)
{
    const QString key = MaterialKey(name);
    double value = 0.0;
    if (m_bRefreshing || key.isEmpty() || !FieldStorable(field) || !ReadRealFieldText(field->text(), true, value))
        return;
    Edit([&](CTarnoSolver &s) { s.SetDouble(key, value, kUnsetFieldValue); });
}

void CTarnoSolverDataDock::ChooseTablePath(QLineEdit *field, const char *name, const QString &caption)
{
    const QString path = OpenFileDialog(nullptr, caption, QString(), QString());
    if (path.isEmpty())
        return;
    field->setText(path);
    // Setting the text from code does not raise editingFinished, so the chosen path has to be
    // stored here.
    StoreMaterialText(field, name);
}

// The name given here is the last part of the pack key. It must be spelled as in
// refreshCurrentMaterialData and in the input file writer, or the path is stored where neither
// looks.
void CTarnoSolverDataDock::on_m_pVirginTableE_editingFinished()
{
    StoreMaterialText(m_pForm->m_pVirginTableE, "VirginTable");
}

void CTarnoSolverDataDock::on_m_pCharTableE_editingFinished()
{
    StoreMaterialText(m_pForm->m_pCharTableE, "CharTable");
}

void CTarnoSolverDataDock::on_m_pGasTableE_editingFinished()
{
    StoreMaterialText(m_pForm->m_pGasTableE, "GasTable");
}

void CTarnoSolverDataDock::on_m_pBTableE_editingFinished()
{
    StoreMaterialText(m_pForm->m_pBTableE, "BTable");
}

void CTarnoSolverDataDock::on_m_pVirginTableB_clicked()
{
    ChooseTablePath(m_pForm->m_pVirginTableE, "VirginTable", "Select Virgin Table Path");
}

void CTarnoSolverDataDock::on_m_pCharTableB_clicked()
{
    ChooseTablePath(m_pForm->m_pCharTableE, "CharTable", "Select Char Table Path");
}

void CTarnoSolverDataDock::on_m_pGasTableB_clicked()
{
    ChooseTablePath(m_pForm->m_pGasTableE, "GasTable", "Select Gas Table Path");
}

void CTarnoSolverDataDock::on_m_pBTableB_clicked()
{
    ChooseTablePath(m_pForm->m_pBTableE, "BTable", "Select BTable Path");
}

// textEdited comes only from typing, not from setText, so filling the field during a refresh does
// not lead here.
void CTarnoSolverDataDock::on_m_pPermVE_textEdited()
{
    StoreMaterialReal(m_pForm->m_pPermVE, "PermV");
}

void CTarnoSolverDataDock::on_m_pPermCE_textEdited()
{
    StoreMaterialReal(m_pForm->m_pPermCE, "PermC");
}

void CTarnoSolverDataDock::on_m_pPorosityE_textEdited()
{
    StoreMaterialReal(m_pForm->m_pPorosityE, "Porosity");
}

// Rebuilds the component table of the selected material, one row per component, and selects the
// first row. Components are stored under their ids, so each row is turned into an id before its
// texts are read.
void CTarnoSolverDataDock::refreshAblationFileList()
{
    CTarnoSimulation *simulation = FindTarnoSimulation();
    QTableWidget *table = m_pForm->m_pAblationFilesTable;
    CRefreshGuard guard(m_bRefreshing);
    if (!simulation) {
        table->setRowCount(0);
        FitTableHeight(table, 2);
        return;
    }
    const CTarnoSolver &s = simulation->GetTarnoSolver();
    const qint64 material = GetMaterialId(s, m_nCurrentMaterial);
    const int n = int(GetMaterialAblationComponentCount(s, m_nCurrentMaterial));
    // Every cell is emptied first, so that no cell of another material or
    // of a longer list stays behind to be saved with the next edit.
    table->clearContents();
    table->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const qint64 id = GetMaterialAblationComponentId(s, m_nCurrentMaterial, i);
        const QStringList texts = s.GetStringList(
            QString("Material.%1.AblationComponent.%2.ParameterList").arg(material).arg(id), QStringList());
        // A list with fewer than seven texts leaves its last cells without an item. The change
        // handler reads such cells as empty texts.
        for (int j = 0; j < texts.size() && j < kComponentColumns; ++j)
            table->setItem(i, j, new QTableWidgetItem(texts.at(j)));
    }
    // Gives the Remove button a row to act on right after a refresh.
    if (n > 0)
        table->setCurrentCell(0, 0);
    FitTableHeight(table, 2);
}

// Stores the whole row, since a component is kept as one string list and not cell by cell.
void CTarnoSolverDataDock::on_m_pAblationFilesTable_itemChanged(QTableWidgetItem *item)
{
    CTarnoSimulation *simulation = FindTarnoSimulation();
    if (m_bRefreshing || !simulation || !item)
        return;
    const int row = item->row();
    QStringList texts;
    for (int column = 0; column < m_pForm->m_pAblationFilesTable->columnCount(); ++column) {
        const QTableWidgetItem *cell = m_pForm->m_pAblationFilesTable->item(row, column);
        // The place in the list tells which parameter a text is, so an empty cell must keep its
        // place. Typing 5 into the third cell of an empty row stores two empty texts, then "5",
        // then empty texts for the remaining columns.
        texts.append(cell ? cell->text() : QString());
    }
    Edit([&](CTarnoSolver &s) {
        const qint64 material = GetMaterialId(s, m_nCurrentMaterial);
        const qint64 id = GetMaterialAblationComponentId(s, m_nCurrentMaterial, row);
        // A row without a stored component gives no valid id, and its texts are then dropped
        // rather than put under a wrong key.
        if (material >= 0 && id >= 0)
            s.SetStringList(QString("Material.%1.AblationComponent.%2.ParameterList").arg(material).arg(id), texts,
                            QStringList());
    });
}

// Adds a component to the selected material and moves the selection to it. Nothing happens when no
// material is selected.
void CTarnoSolverDataDock::on_m_pAddAblationFilesB_clicked()
{
    CTarnoSimulation *simulation = FindTarnoSimulation();
    if (!simulation || GetMaterialId(simulation->GetTarnoSolver(), m_nCurrentMaterial) < 0)
        return;
    qint64 row = -1;
    Edit([&](CTarnoSolver &s) { row = AddMaterialAblationComponent(s, m_nCurrentMaterial); });
    // The refresh has to come before the selection: it creates the new table row, and it selects
    // row 0 itself.
    refreshAblationFileList();
    m_pForm->m_pAblationFilesTable->setCurrentCell(int(row), 0);
}

// Removes the component in the current row, or tells the user that no row is chosen.
void CTarnoSolverDataDock::on_m_pRemoveAblationFilesB_clicked()
{
    const int row = m_pForm->m_pAblationFilesTable->currentRow();
    if (row < 0) {
        IPromptService::Instance().ShowMessage(IPromptService::MessageKind::Information, nullptr,
                                               "Remove Ablation File", "No data row was chosen to be removed.",
                                               QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    if (!FindTarnoSimulation())
        return;
    Edit([&](CTarnoSolver &s) {
        // The row comes from the table, so it is checked against the stored list before it is
        // turned into an id. A row past the end removes nothing.
        if (row < GetMaterialAblationComponentCount(s, m_nCurrentMaterial))
            s.RemoveChild(QString("Material.%1.AblationComponent.%2")
                              .arg(GetMaterialId(s, m_nCurrentMaterial))
                              .arg(GetMaterialAblationComponentId(s, m_nCurrentMaterial, row)));
    });
    refreshAblationFileList();
}
