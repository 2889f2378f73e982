#include "modules/kelvo/dialogs/CKelvoCgnsImportDialog.h"

#include "io/solver_output/SSolverEcho.h"
#include "modules/kelvo/model/KelvoFileFamilies.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

CKelvoCgnsImportDialog::CKelvoCgnsImportDialog(const QString &folder, int offerCase, QWidget *parent)
    : QDialog(parent), m_bOfferCase(offerCase != 0)
{
    setWindowTitle(tr("Import CGNS"));
    auto *layout = new QVBoxLayout(this);
    m_pInputs = new QTreeWidget(this);
    m_pInputs->setHeaderLabels({tr("Input"), tr("Files"), tr("Problem")});
    m_pInputs->setRootIsDecorated(false);
    layout->addWidget(m_pInputs);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_pOpen = buttons->addButton(tr("Open"), QDialogButtonBox::AcceptRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pInputs, &QTreeWidget::itemSelectionChanged, this, &CKelvoCgnsImportDialog::UpdateSelection);
    ScanFolder(!folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath());
}

bool CKelvoCgnsImportDialog::Browse(const QString &folder, bool offerCase, SKelvoSourceSelection &selection)
{
    CKelvoCgnsImportDialog dialog(folder, offerCase ? 1 : 0);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    selection = dialog.GetSelection();
    return true;
}

void CKelvoCgnsImportDialog::ScanFolder(const QString &path)
{
    m_Folder = QDir(path).absolutePath();
    m_pInputs->clear();
    m_Rows.clear();
    const QDir dir(m_Folder);
    if (m_bOfferCase && !FindSolverEchoFile(m_Folder).isEmpty()) {
        SRow row;
        row.caseText = QDir::toNativeSeparators(m_Folder);
        m_Rows.append(row);
        new QTreeWidgetItem(m_pInputs, {tr("Solver case"), QString(), QString()});
    }
    const QStringList names =
        dir.entryList({QStringLiteral("*.cgns"), QStringLiteral("*.fvlayout")}, QDir::Files, QDir::Name);
    for (const SFileFamily &family : GroupNumberedFiles(names)) {
        SRow row;
        row.pattern = family.pattern;
        row.valid = family.error.isEmpty();
        for (const SFamilyFrame &frame : family.frames)
            row.frames.insert(frame.frame, dir.absoluteFilePath(frame.file));
        m_Rows.append(row);
        new QTreeWidgetItem(m_pInputs, {family.name, QString::number(family.frames.size()), family.error});
    }
    if (m_pInputs->topLevelItemCount() > 0)
        m_pInputs->setCurrentItem(m_pInputs->topLevelItem(0));
    UpdateSelection();
}

void CKelvoCgnsImportDialog::UpdateSelection()
{
    const int index = m_pInputs->indexOfTopLevelItem(m_pInputs->currentItem());
    m_Selection = SKelvoSourceSelection();
    m_Selection.folder = m_Folder;
    const bool chosen = index >= 0 && index < m_Rows.size() && m_Rows[index].valid;
    if (chosen) {
        m_Selection.caseText = m_Rows[index].caseText;
        m_Selection.familyPattern = m_Rows[index].pattern;
        m_Selection.frames = m_Rows[index].frames;
    }
    m_pOpen->setEnabled(chosen);
}
