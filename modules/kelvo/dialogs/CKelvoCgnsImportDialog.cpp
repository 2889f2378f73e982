/*
 * Lists the CGNS and fvlayout inputs of one folder and turns the selected row into an
 * SKelvoSourceSelection. ScanFolder drives it: it reads the layouts, groups the remaining files
 * into m_Groups and builds rows that carry indices into that list. UpdateSelection follows those
 * indices back to the files, fills m_Selection and decides whether Open is enabled. The rows and
 * m_Groups belong together, so signals are blocked while both are rebuilt. The folder tree loads
 * its directories in the background, so ScrollAfterLoad brings the folder into view again once
 * they arrive.
 */
#include "modules/kelvo/dialogs/CKelvoCgnsImportDialog.h"

#include "core/preferences/CPreferences.h"
#include "foundation/IPromptService.h"
#include "foundation/PlainToolTip.h"
#include "io/solver_output/CgnsResultSeries.h"
#include "io/solver_output/SSolverEcho.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
// Row data: kGroupRole is the index into m_Groups, or -1 for the solver case row. kFileRole is the
// index into the group's frames, or -1 for the group as a whole. kCaseRole is set on the case row
// only and holds the path of the echo file.
constexpr int kGroupRole = Qt::UserRole;
constexpr int kFileRole = Qt::UserRole + 1;
constexpr int kCaseRole = Qt::UserRole + 2;

bool IsLayoutName(const QString &name)
{
    // QDir name filters ignore case by default, so this test must as well: Batch.FVLAYOUT is
    // listed by ScanFolder and has to be recognised as a layout here.
    return name.endsWith(QLatin1String(".fvlayout"), Qt::CaseInsensitive);
}
} // namespace

CKelvoCgnsImportDialog::CKelvoCgnsImportDialog(const QString &folder, int offerCase, QWidget *parent)
    : QDialog(parent), m_nOfferCase(offerCase)
{
    setWindowTitle(QStringLiteral("Open Kelvo CGNS input"));
    resize(900, 600);
    auto *layout = new QVBoxLayout(this);

    auto *folderRow = new QHBoxLayout();
    folderRow->addWidget(new QLabel(QStringLiteral("Folder:"), this));
    m_pFolder = new QLineEdit(this);
    m_pFolder->setObjectName(QStringLiteral("sourceDirectory"));
    folderRow->addWidget(m_pFolder, 1);
    auto *up = new QPushButton(QStringLiteral("Up"), this);
    folderRow->addWidget(up);
    layout->addLayout(folderRow);

    auto *hint = new QLabel(QStringLiteral("Choose one family, a single CGNS file, or an fvlayout batch. Expand a "
                                           "row to inspect its exact files."),
                            this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    m_pFolderModel = new QFileSystemModel(this);
    m_pFolderModel->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    // QFileSystemModel reads directories in a background thread, so an index can be valid before
    // its siblings are loaded; directoryLoaded is connected below for that reason.
    m_pFolderModel->setRootPath(QDir::rootPath());
    m_pFolderTree = new QTreeView(splitter);
    m_pFolderTree->setModel(m_pFolderModel);
    m_pFolderTree->setHeaderHidden(true);
    for (int column = 1; column < m_pFolderModel->columnCount(); ++column)
        m_pFolderTree->hideColumn(column);
    m_pInputs = new QTreeWidget(splitter);
    m_pInputs->setObjectName(QStringLiteral("sourceFamilies"));
    m_pInputs->setColumnCount(3);
    m_pInputs->setHeaderLabels({QStringLiteral("Input / file"), QStringLiteral("Files"), QStringLiteral("Frames")});
    m_pInputs->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pInputs->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_pInputs->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_pInputs->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    splitter->addWidget(m_pFolderTree);
    splitter->addWidget(m_pInputs);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);

    m_pDetails = new QPlainTextEdit(this);
    m_pDetails->setObjectName(QStringLiteral("sourceDetails"));
    m_pDetails->setReadOnly(true);
    m_pDetails->setMaximumHeight(150);
    layout->addWidget(m_pDetails);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    m_pOpen = buttons->button(QDialogButtonBox::Open);
    m_pOpen->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    layout->addWidget(buttons);
    CPreferences::Instance().ApplyFontIncrease(this, false);

    connect(m_pFolder, &QLineEdit::returnPressed, this, [this]() { ScanFolder(m_pFolder->text()); });
    connect(up, &QPushButton::clicked, this, [this]() {
        // Starts from the last scanned folder, not from text typed in the field but not yet
        // entered: from /data/run it goes to /data. At the root cdUp fails and leaves dir as it
        // was, so the root is scanned again.
        QDir dir(m_Selection.folder);
        dir.cdUp();
        ScanFolder(dir.absolutePath());
    });
    connect(m_pFolderTree, &QTreeView::clicked, this,
            [this](const QModelIndex &index) { ScanFolder(m_pFolderModel->filePath(index)); });
    connect(m_pFolderModel, &QFileSystemModel::directoryLoaded, this, &CKelvoCgnsImportDialog::ScrollAfterLoad);
    connect(m_pInputs, &QTreeWidget::itemSelectionChanged, this, &CKelvoCgnsImportDialog::UpdateSelection);
    connect(m_pInputs, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *row, int) { ActivateRow(row); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Runs last because the scan writes to the widgets made above. An empty or missing start
    // folder is replaced by the home directory.
    ScanFolder(!folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath());
}

// Runs the dialog modally without a parent. The caller's selection is written only on Open, so
// after Cancel it still holds what it held before.
bool CKelvoCgnsImportDialog::Browse(const QString &folder, bool offerCase, SKelvoSourceSelection &selection)
{
    CKelvoCgnsImportDialog dialog(folder, offerCase ? 1 : 0);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    selection = dialog.GetSelection();
    return true;
}

// Works in two passes: the layouts are read first to learn which CGNS files they refer to, and
// only then are the remaining names grouped and shown.
void CKelvoCgnsImportDialog::ScanFolder(const QString &path)
{
    // The rows and m_Selection still describe the previous folder after this return; Open stays
    // off until UpdateSelection runs again.
    if (!QFileInfo(path).isDir()) {
        m_pDetails->setPlainText(QStringLiteral("Folder not found: %1").arg(path));
        m_pOpen->setEnabled(false);
        return;
    }
    // Clearing the tree and setting the current row would otherwise call UpdateSelection while the
    // rows and m_Groups do not match. The former state is put back at the end.
    const bool blocked = m_pInputs->blockSignals(true);
    m_Selection = SKelvoSourceSelection();
    const QDir dir(QFileInfo(path).absoluteFilePath());
    m_Selection.folder = dir.absolutePath();
    m_pFolder->setText(m_Selection.folder);
    ShowFolderInTree();
    m_pInputs->clear();
    m_LayoutReferences.clear();

    const QStringList names =
        dir.entryList({QStringLiteral("*.cgns"), QStringLiteral("*.fvlayout")}, QDir::Files, QDir::Name);
    QSet<QString> referenced;
    for (const QString &name : names) {
        if (!IsLayoutName(name))
            continue;
        QString error;
        const QStringList references = ReadFvlayout(dir.absoluteFilePath(name), &error);
        // A layout that cannot be read is reported and the scan goes on, so one bad file does not
        // hide the rest of the folder.
        if (!error.isEmpty())
            IPromptService::Instance().ShowMessage(IPromptService::MessageKind::Critical, this,
                                                   FvlayoutReadErrorTitle(), error, QMessageBox::Ok, QMessageBox::Ok);
        // The entry is created even if no reference was read. Its presence is what marks the name
        // as a layout later, and an empty list keeps Open off in UpdateSelection.
        m_LayoutReferences[name] += references;
        for (const QString &reference : references)
            referenced.insert(QDir::cleanPath(QFileInfo(reference).absoluteFilePath()));
    }
    QStringList candidates;
    for (const QString &name : names) {
        // A CGNS file that a layout refers to is shown only as a part below that layout. With
        // a.cgns, b.cgns and a batch.fvlayout that names a.cgns, the candidates are b.cgns and
        // batch.fvlayout. Both sides are cleaned absolute paths, so /d/x/../a.cgns matches
        // /d/a.cgns.
        if (!referenced.contains(QDir::cleanPath(dir.absoluteFilePath(name))))
            candidates.append(name);
    }
    // The rows store positions in this list, so it must not be reordered or replaced without
    // rebuilding them.
    m_Groups = GroupNumberedFiles(candidates);

    for (int g = 0; g < m_Groups.size(); ++g) {
        const SFileFamily &group = m_Groups[g];
        auto *row = new QTreeWidgetItem(m_pInputs);
        row->setText(0, group.name);
        row->setToolTip(0, PlainToolTip(group.error.isEmpty() ? group.name : group.error));
        row->setData(0, kGroupRole, g);
        row->setData(0, kFileRole, -1);
        const bool family = !group.pattern.isEmpty();
        // A pattern marks a numbered family, which must have at least one frame because first()
        // and last() need a non-empty list. Frames 1, 2 and 10 give "3" in the files column and "1
        // ... 10" in the frames column.
        if (family) {
            row->setText(1, QString::number(group.frames.size()));
            row->setText(2, QStringLiteral("%1 ... %2").arg(group.frames.first().frame).arg(group.frames.last().frame));
            for (int f = 0; f < group.frames.size(); ++f) {
                const SFamilyFrame &frame = group.frames[f];
                auto *child = new QTreeWidgetItem(row);
                child->setText(0, frame.file);
                child->setText(2, QString::number(frame.frame));
                child->setData(0, kGroupRole, g);
                child->setData(0, kFileRole, f);
                AddLayoutParts(child, frame.file);
            }
        } else {
            // A group without frames falls back to its own name as the file name.
            const QString file = group.frames.isEmpty() ? group.name : group.frames.first().file;
            row->setText(1, m_LayoutReferences.contains(file)
                                ? QStringLiteral("%1 parts").arg(m_LayoutReferences.value(file).size())
                                : QString::number(group.frames.size()));
            row->setText(2, QStringLiteral("Single"));
            AddLayoutParts(row, file);
        }
    }

    QTreeWidgetItem *caseRow = nullptr;
    if (m_nOfferCase != 0) {
        const QString echo = FindSolverEchoFile(m_Selection.folder);
        if (!echo.isEmpty()) {
            // Created without a parent, so the tree owns the row only once insertTopLevelItem has
            // taken it.
            caseRow = new QTreeWidgetItem({QStringLiteral("Kelvo case: %1").arg(QFileInfo(echo).fileName())});
            caseRow->setData(0, kGroupRole, -1);
            caseRow->setData(0, kCaseRole, echo);
            m_pInputs->insertTopLevelItem(0, caseRow);
        }
    }
    m_pDetails->setPlainText(m_pInputs->topLevelItemCount() > 0
                                 ? QStringLiteral("Select an input to see its files.")
                                 : QStringLiteral("No CGNS or fvlayout inputs in this folder."));
    m_pOpen->setEnabled(false);
    // The case is preselected. As signals are still blocked, the handler is called by hand, and it
    // must come after Open is disabled above because it may enable it.
    if (caseRow) {
        m_pInputs->setCurrentItem(caseRow);
        UpdateSelection();
    }
    m_pInputs->blockSignals(blocked);
}

// Adds nothing for a plain CGNS file, since value() returns an empty list for a name without an
// entry.
void CKelvoCgnsImportDialog::AddLayoutParts(QTreeWidgetItem *row, const QString &fileName)
{
    for (const QString &reference : m_LayoutReferences.value(fileName)) {
        auto *part = new QTreeWidgetItem(row);
        part->setText(0, QFileInfo(reference).fileName());
        part->setText(1, QStringLiteral("CGNS part"));
        part->setToolTip(0, PlainToolTip(reference));
        // A part row has no group role, and a missing role reads as 0, which would be taken for
        // the first group. Making the row unselectable keeps it away from UpdateSelection.
        part->setFlags(part->flags() & ~Qt::ItemIsSelectable);
    }
}

// Clears the old choice but keeps the folder, then disables Open first, so that an early return
// leaves nothing to accept.
void CKelvoCgnsImportDialog::UpdateSelection()
{
    m_Selection.familyPattern.clear();
    m_Selection.caseText.clear();
    m_Selection.frames.clear();
    m_pOpen->setEnabled(false);
    const QList<QTreeWidgetItem *> selected = m_pInputs->selectedItems();
    if (selected.size() != 1)
        return;
    const QTreeWidgetItem *row = selected.first();
    const int g = row->data(0, kGroupRole).toInt();
    if (g == -1) {
        m_Selection.caseText = row->data(0, kCaseRole).toString();
        m_pDetails->setPlainText(m_Selection.caseText);
        m_pOpen->setEnabled(!m_Selection.caseText.isEmpty());
        return;
    }
    if (g < 0 || g >= m_Groups.size())
        return;
    const SFileFamily &group = m_Groups[g];
    const int f = row->data(0, kFileRole).toInt();
    // A family with an error is refused as a whole, but its child rows have f >= 0 and can still
    // be chosen singly.
    if (f < 0 && !group.error.isEmpty()) {
        m_pDetails->setPlainText(group.error + QLatin1Char('\n') +
                                 QStringLiteral("Select an individual file or correct the duplicate numbering."));
        return;
    }
    QVector<SFamilyFrame> chosen;
    // An index outside the frames leaves chosen empty, and Open then stays off.
    if (f >= 0 && f < group.frames.size())
        chosen.append(group.frames[f]);
    else if (f < 0)
        chosen = group.frames;
    const QDir dir(m_Selection.folder);
    QStringList lines;
    bool layoutsComplete = true;
    for (const SFamilyFrame &frame : chosen) {
        // Keyed by frame number, so chosen must not hold the same number twice.
        m_Selection.frames.insert(frame.frame, dir.filePath(frame.file));
        lines.append(frame.file);
        if (!m_LayoutReferences.contains(frame.file))
            continue;
        const QStringList references = m_LayoutReferences.value(frame.file);
        if (references.isEmpty()) {
            lines.append(QStringLiteral("  No referenced CGNS files."));
            layoutsComplete = false;
        }
        for (const QString &reference : references) {
            // Existence is checked at selection time, not during the scan. One missing part in one
            // layout keeps Open off for the whole family.
            const bool exists = QFileInfo::exists(reference);
            lines.append((exists ? QStringLiteral("  ") : QStringLiteral("  Missing: ")) + reference);
            layoutsComplete = layoutsComplete && exists;
        }
    }
    // The pattern is handed out only when the family row itself is selected; a single frame of it
    // leaves familyPattern empty.
    if (f < 0 && !group.pattern.isEmpty()) {
        m_Selection.familyPattern = group.pattern;
        lines.prepend(QStringLiteral("Refresh reloads this listed selection.\n"));
    }
    m_pDetails->setPlainText(lines.join(QLatin1Char('\n')));
    m_pOpen->setEnabled(!m_Selection.frames.isEmpty() && layoutsComplete);
}

// Expands the ancestors from the folder upwards so that it becomes visible. The folder itself is
// not expanded.
void CKelvoCgnsImportDialog::ShowFolderInTree()
{
    const QModelIndex index = m_pFolderModel->index(m_Selection.folder);
    if (!index.isValid())
        return;
    m_pFolderTree->setCurrentIndex(index);
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        m_pFolderTree->expand(parent);
    m_pFolderTree->scrollTo(index, QAbstractItemView::EnsureVisible);
}

void CKelvoCgnsImportDialog::ScrollAfterLoad(const QString &path)
{
    // The added slash limits the match to whole folder names: for /data/run the prefix is
    // /data/run/, which /data/run2 does not start with. The root already ends in a slash and gets
    // no second one.
    const QString prefix = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    if (m_Selection.folder == path || m_Selection.folder.startsWith(prefix))
        m_pFolderTree->scrollTo(m_pFolderModel->index(m_Selection.folder), QAbstractItemView::EnsureVisible);
}

void CKelvoCgnsImportDialog::ActivateRow(QTreeWidgetItem *row)
{
    // A part row can be activated while another row is selected and Open is enabled; the flag test
    // keeps that from accepting the other row.
    if (row && (row->flags() & Qt::ItemIsSelectable) && m_pOpen->isEnabled())
        accept();
}
