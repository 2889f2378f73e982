/*
 * Leads the user through the grid problems of a simulation's items, one group at a time.
 * ShowNextIssue picks the next group, missing files before dimension mismatches, and stores its
 * kind, file and item ids for the button slots to act on. A slot changes the items' grid status
 * and calls ShowNextIssue again, until no issue is left and the dialog accepts itself.
 * SettleGridIssues is the entry point: it reopens the dialog while issues remain and notes whether
 * the simulation now differs from its file.
 */
#include "gui/dialogs/CIssuesDialog.h"

#include "core/items/CItem.h"
#include "core/items/IGridFileRelink.h"
#include "core/simulation/CSimulationLoad.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/IPromptService.h"
#include "foundation/ShortenedList.h"
#include "foundation/ThemedIcon.h"
#include "gui/dialogs/CListDialog.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTableWidget>

namespace {

// Item properties holding the grid file's path and the block's index in that file. The index
// counts from 0, with -1 for none, and is shown to the user plus one.
const QString kFileKey = QStringLiteral("Grid.AbsoluteFileName");
const QString kIndexKey = QStringLiteral("Grid.FileIndex");
// Values of an item's grid status. GetIssueFiles also accepts -1 as its argument, where it means
// issues of every kind.
constexpr qint64 kNoIssue = -1;
constexpr qint64 kNotFound = 0;
constexpr qint64 kMismatch = 1;
// A grid type, compared with GetGridType, and not one of the statuses above.
constexpr qint64 kUnstructured = 2;

// Only grid type 1 shows three counts; for other types the first component is the number of
// points. Dimensions 5, 4, 3 give "(5 x 4 x 3)" for type 1 and "(5 Points)" otherwise.
QString DimensionText(qint64 gridType, const IVector3D &dimensions)
{
    if (gridType == 1)
        return QStringLiteral("(%1 x %2 x %3)").arg(dimensions.i).arg(dimensions.j).arg(dimensions.k);
    return QStringLiteral("(%1 Points)").arg(dimensions.i);
}

QString BlockDescription(const IVector3D &dimensions)
{
    return QStringLiteral("(%1 x %2 x %3)").arg(dimensions.i).arg(dimensions.j).arg(dimensions.k);
}

// The grid formats browsing offers: an unstructured block's own, else
// PLOT3D.
enum class EGridFormat
{
    Plot3D,
    Cgns,
    StarCd,
};

// The suffix is looked at for unstructured items only: "vrt" in any letter case means STAR-CD, and
// everything else, a missing path included, means CGNS.
EGridFormat FormatOf(const CItem &item)
{
    if (item.GetGridType() != kUnstructured)
        return EGridFormat::Plot3D;
    const QString suffix = QFileInfo(item.GetString(kFileKey, QString())).suffix();
    return suffix.compare(QLatin1String("vrt"), Qt::CaseInsensitive) == 0 ? EGridFormat::StarCd : EGridFormat::Cgns;
}

// The file dialog's filter of the format and what is told of a chosen
// file its reader does not take.
struct SFormatTexts
{
    QString filter;
    QString invalid;
};

SFormatTexts TextsOf(EGridFormat format)
{
    switch (format) {
    case EGridFormat::Cgns:
        return {QStringLiteral("CGNS Files (*.cgns);; All Files (*)"),
                QStringLiteral("The selected file is not a valid CGNS grid file")};
    case EGridFormat::StarCd:
        return {QStringLiteral("STAR-CD Vertex Files (*.vrt);; All Files (*)"),
                QStringLiteral("The selected file is not a valid STAR-CD grid file")};
    // Leaves the switch for the return below it, which keeps a return on every path of the
    // function.
    case EGridFormat::Plot3D:
        break;
    }
    return {QStringLiteral("Grid Files (*.xyz *.x *.vrt);; All Files (*)"),
            QStringLiteral("The selected file is not a valid grid file")};
}

// Where browsing for a missing grid file starts: beside it when its folder
// is there, else in the nearest folder above it that is.
QString BrowseStart(const QString &missing)
{
    if (missing.isEmpty())
        return QString();
    const QFileInfo file(missing);
    QString folder = file.absolutePath();
    if (QFileInfo(folder).isDir())
        return file.absoluteFilePath();
    // Climbs one folder per round. For a missing /data/old/run/grid.xyz where only /data exists,
    // it tries /data/old/run, then /data/old, and returns /data.
    while (!QFileInfo(folder).isDir()) {
        const QString up = QFileInfo(folder).path();
        // The parent of a root is the root itself, so on a drive that is not there the climb would
        // never end without this test.
        if (up == folder)
            return QString();
        folder = up;
    }
    return folder;
}

// Compares absolute paths as text, without resolving symbolic links. An empty first path never
// matches, so a simulation with no folder or tool tip set is left alone by FollowGridFile.
bool SamePath(const QString &a, const QString &b)
{
    return !a.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The name passed in becomes the object name through which the button's clicked slot is connected.
QCommandLinkButton *MakeLinkButton(QWidget *parent, const char *name, const QString &icon, const QString &text)
{
    auto *button = new QCommandLinkButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    if (!icon.isEmpty())
        button->setIcon(ThemedIcon(icon));
    return button;
}

QLabel *MakeCaption(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont bold = label->font();
    bold.setWeight(75);
    label->setFont(bold);
    return label;
}

} // namespace

CIssuesDialog::CIssuesDialog(QWidget *parent) : QDialog(parent)
{
    BuildForm();
    // Needs the object names given in BuildForm, so it has to come after it. A renamed widget
    // would lose its slot without a compile error.
    QMetaObject::connectSlotsByName(this);
}

void CIssuesDialog::BuildForm()
{
    setObjectName(QStringLiteral("CIssuesDialog"));
    resize(817, 453);
    auto *layout = new QGridLayout(this);
    layout->setObjectName(QStringLiteral("gridLayout_3"));

    m_pHeadlineT = new QLabel(this);
    m_pHeadlineT->setObjectName(QStringLiteral("m_pHeadlineT"));
    // File and item names go into this label, and plain text keeps a name containing markup
    // characters from being rendered as rich text.
    m_pHeadlineT->setTextFormat(Qt::PlainText);
    QFont headline = m_pHeadlineT->font();
    headline.setPointSize(10);
    headline.setWeight(QFont::Normal);
    m_pHeadlineT->setFont(headline);
    layout->addWidget(m_pHeadlineT, 0, 0, 1, 2);

    m_pUpdateDimensionsB = MakeLinkButton(this, "m_pUpdateDimensionsB", QStringLiteral(":/Icons/submit.png"),
                                          QStringLiteral("Update  all dimensions"));
    layout->addWidget(m_pUpdateDimensionsB, 1, 0, 1, 2);
    m_pBrowseB = MakeLinkButton(this, "m_pBrowseB", QStringLiteral(":/Icons/Browse.png"),
                                QStringLiteral("Browse grid file..."));
    layout->addWidget(m_pBrowseB, 2, 0, 1, 2);
    m_pDiscardB = MakeLinkButton(this, "m_pDiscardB", QStringLiteral(":/Icons/Delete.png"),
                                 QStringLiteral("Discard all items"));
    layout->addWidget(m_pDiscardB, 3, 0, 1, 2);
    m_pDiscardDisplayB = MakeLinkButton(this, "m_pDiscardDisplayB", QStringLiteral(":/Icons/grid.png"),
                                        QStringLiteral("Continue without grids display"));
    // Stays hidden unless the caller asks for it through ShowDiscardDisplayOption.
    m_pDiscardDisplayB->setVisible(false);
    layout->addWidget(m_pDiscardDisplayB, 4, 0, 1, 2);
    m_pDecideB = MakeLinkButton(this, "m_pDecideB", QString(), QStringLiteral("Let me decide for each item..."));
    layout->addWidget(m_pDecideB, 5, 0, 1, 2);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line, 6, 0, 1, 2);

    m_pDetailsCB = new QCheckBox(QStringLiteral("More Details"), this);
    m_pDetailsCB->setObjectName(QStringLiteral("m_pDetailsCB"));
    layout->addWidget(m_pDetailsCB, 7, 0);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 7, 1);

    m_pDetailsStackWidget = new QStackedWidget(this);
    m_pDetailsStackWidget->setObjectName(QStringLiteral("m_pDetailsStackWidget"));
    // Page 0 is the table for a group of items and page 1, built further down, holds the fields
    // for a single item. ShowNextIssue selects them by these indexes, so the order of the
    // addWidget calls matters.
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    auto *pageLayout = new QGridLayout(page);
    pageLayout->setObjectName(QStringLiteral("gridLayout"));
    m_pDetailsTable = new QTableWidget(page);
    m_pDetailsTable->setObjectName(QStringLiteral("m_pDetailsTable"));
    m_pDetailsTable->setColumnCount(4);
    auto *zone = new QTableWidgetItem(QIcon(QStringLiteral(":/Icons/zone.ico")), QStringLiteral("Zone"));
    m_pDetailsTable->setHorizontalHeaderItem(0, zone);
    m_pDetailsTable->setHorizontalHeaderItem(1, new QTableWidgetItem(QStringLiteral("File Index")));
    m_pDetailsTable->setHorizontalHeaderItem(2, new QTableWidgetItem(QStringLiteral("Dimensions")));
    m_pDetailsTable->setHorizontalHeaderItem(3, new QTableWidgetItem(QStringLiteral("File Dimensions")));
    m_pDetailsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pDetailsTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_pDetailsTable->horizontalHeader()->setDefaultSectionSize(200);
    m_pDetailsTable->horizontalHeader()->setStretchLastSection(true);
    pageLayout->addWidget(m_pDetailsTable, 0, 0);
    m_pDetailsStackWidget->addWidget(page);

    auto *page2 = new QWidget;
    page2->setObjectName(QStringLiteral("page_2"));
    auto *page2Layout = new QGridLayout(page2);
    page2Layout->setObjectName(QStringLiteral("gridLayout_2"));
    page2Layout->setColumnStretch(1, 1);
    page2Layout->addWidget(MakeCaption(page2, "m_pDetailFilePathT", QStringLiteral("File Path:")), 0, 0);
    m_pDetailFilePathE = new QLabel(page2);
    m_pDetailFilePathE->setObjectName(QStringLiteral("m_pDetailFilePathE"));
    m_pDetailFilePathE->setTextFormat(Qt::PlainText);
    page2Layout->addWidget(m_pDetailFilePathE, 0, 1);
    page2Layout->addWidget(MakeCaption(page2, "m_pDetailDimentionT", QStringLiteral("Dimensions:")), 1, 0);
    m_pDetailDimensionE = new QLabel(page2);
    m_pDetailDimensionE->setObjectName(QStringLiteral("m_pDetailDimensionE"));
    page2Layout->addWidget(m_pDetailDimensionE, 1, 1);
    m_pDetailFileDimensionT = MakeCaption(page2, "m_pDetailFileDimensionT", QStringLiteral("File Dimensions:"));
    page2Layout->addWidget(m_pDetailFileDimensionT, 2, 0);
    m_pDetailFileDimensionE = new QLabel(page2);
    m_pDetailFileDimensionE->setObjectName(QStringLiteral("m_pDetailFileDimensionE"));
    page2Layout->addWidget(m_pDetailFileDimensionE, 2, 1);
    page2Layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    m_pDetailsStackWidget->addWidget(page2);
    // Hidden to match the unchecked "More Details" box; the click slot keeps the two together from
    // then on.
    m_pDetailsStackWidget->setVisible(false);
    layout->addWidget(m_pDetailsStackWidget, 8, 0, 1, 2);
    layout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 9, 0);
}

// Fills the form for the first issue straight away. If the simulation has none, this already calls
// accept.
void CIssuesDialog::SetSimulation(qint64 simulationId)
{
    m_nSimulationId = simulationId;
    ShowNextIssue();
}

void CIssuesDialog::ShowDiscardDisplayOption()
{
    m_pDiscardDisplayB->setVisible(true);
}

// Looked up by id on each use and not kept as a pointer, because the simulation can disappear
// while the dialog is open. Callers have to handle null.
ISimulation *CIssuesDialog::FindSimulation() const
{
    return CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
}

// Returns each file once, in item order. An item without a path contributes an empty string, so
// its issue is still counted and the list is not empty. A simulation that is gone yields an empty
// list, which reads as no issues.
QStringList CIssuesDialog::GetIssueFiles(qint64 issueKind) const
{
    QStringList files;
    const ISimulation *simulation = FindSimulation();
    if (!simulation)
        return files;
    for (const CItem *item : simulation->GetItemList(-1)) {
        const qint64 status = item->GetGridStatus();
        if (status == kNoIssue || (issueKind != -1 && status != issueKind))
            continue;
        const QString file = item->GetString(kFileKey, QString());
        if (!files.contains(file))
            files.append(file);
    }
    return files;
}

// Matches the path exactly as the item stores it, the same text GetIssueFiles returned, so two
// spellings of one file form two groups.
QVector<qint64> CIssuesDialog::GetAffectedItemIds(const QString &gridFile, qint64 issueKind) const
{
    QVector<qint64> ids;
    const ISimulation *simulation = FindSimulation();
    if (!simulation)
        return ids;
    for (const CItem *item : simulation->GetItemList(-1)) {
        if (item->GetGridStatus() == issueKind && item->GetString(kFileKey, QString()) == gridFile)
            ids.append(item->GetId());
    }
    return ids;
}

// Turns the remembered ids back into items and passes over those no longer in the simulation, so
// the result can be shorter than m_AffectedIds.
QVector<CItem *> CIssuesDialog::AffectedItems() const
{
    QVector<CItem *> items;
    const ISimulation *simulation = FindSimulation();
    if (!simulation)
        return items;
    for (qint64 id : m_AffectedIds) {
        if (CItem *item = simulation->FindItem(id, -1))
            items.append(item);
    }
    return items;
}

// Chooses the group to show and rebuilds the form for it. With a.xyz missing for items 3 and 7 and
// b.xyz mismatched for item 5, the first call shows 3 and 7; once these are settled the next call
// shows 5, and the one after that accepts.
void CIssuesDialog::ShowNextIssue()
{
    qint64 kind = kNotFound;
    if (GetIssueFiles(kNotFound).isEmpty()) {
        kind = kMismatch;
        if (GetIssueFiles(kMismatch).isEmpty()) {
            accept();
            return;
        }
    }
    const ISimulation *simulation = FindSimulation();
    if (!simulation) {
        reject();
        return;
    }
    // From here on the slots work on this kind, file and set of ids, so they are replaced
    // together.
    m_nIssueKind = kind;
    m_sGridFile = GetIssueFiles(kind).first();
    const QVector<qint64> candidates = GetAffectedItemIds(m_sGridFile, kind);
    // In per-item mode only the first candidate is taken. The others keep their status and come up
    // in later calls.
    m_AffectedIds = m_bPerItem && !candidates.isEmpty() ? QVector<qint64>{candidates.first()} : candidates;

    const CItem *single = nullptr;
    // Depends on the number of items and not on the mode: a file used by one item gets the
    // single-item texts and page in group mode too.
    const bool isSingle = m_AffectedIds.size() == 1;
    if (isSingle) {
        single = simulation->FindItem(m_AffectedIds.first(), -1);
        if (m_AffectedIds.first() != -1 && !single) {
            reject();
            return;
        }
    }

    const bool mismatch = kind == kMismatch;
    setWindowTitle(mismatch ? QStringLiteral("Dimension Mismatch") : QStringLiteral("Grid Not Found"));
    setWindowIcon(QIcon(mismatch ? QStringLiteral(":/Icons/warning.png") : QStringLiteral(":/Icons/cancel.png")));
    const QString name = single ? single->GetDisplayName() : QString();
    if (mismatch) {
        m_pHeadlineT->setText(isSingle ? QStringLiteral("%1 dimensions mismatch").arg(name)
                                       : QStringLiteral("%1 has different dimensions for %2 items.")
                                             .arg(m_sGridFile)
                                             .arg(m_AffectedIds.size()));
    } else {
        m_pHeadlineT->setText(isSingle ? QStringLiteral("%1 grid was not found").arg(name)
                                       : QStringLiteral("%1 was not found. %2 items effected.")
                                             .arg(m_sGridFile)
                                             .arg(m_AffectedIds.size()));
    }
    m_pUpdateDimensionsB->setText(isSingle ? QStringLiteral("Update dimensions")
                                           : QStringLiteral("Update all dimensions"));
    m_pDiscardB->setText(isSingle ? QStringLiteral("Discard item") : QStringLiteral("Discard all items"));
    m_pDecideB->setText(isSingle ? QStringLiteral("Let me decide for each file...")
                                 : QStringLiteral("Let me decide for each item..."));
    // A file that was not found has no dimensions to copy, so the button is offered for mismatches
    // only. The file dimensions column and fields below follow the same rule.
    m_pUpdateDimensionsB->setVisible(mismatch);

    m_pDetailsStackWidget->setCurrentIndex(isSingle ? 1 : 0);
    m_pDetailsTable->setColumnHidden(3, !mismatch);
    m_pDetailFileDimensionT->setVisible(mismatch);
    m_pDetailFileDimensionE->setVisible(mismatch);
    if (isSingle)
        FillItemDetails(single);
    else
        FillDetailsTable();
    // The visible rows and the text lengths have changed, so the window is fitted to them again.
    adjustSize();
}

void CIssuesDialog::FillItemDetails(const CItem *item)
{
    if (!item)
        return;
    const qint64 index = item->GetInt(kIndexKey, -1);
    const qint64 gridType = item->GetGridType();
    // The stored index counts from 0 and the display from 1: index 4 appears as 5, and an item
    // without an index, read as -1, appears as 0.
    m_pDetailFilePathE->setText(QStringLiteral("%1 : %2").arg(m_sGridFile).arg(index + 1));
    m_pDetailDimensionE->setText(DimensionText(gridType, item->GetDimensions()));
    m_pDetailFileDimensionE->setText(DimensionText(gridType, GetGridDimensions(m_sGridFile, index)));
}

void CIssuesDialog::FillDetailsTable()
{
    const QVector<CItem *> items = AffectedItems();
    // Drops rows left from a larger group. In the rows that stay, setItem takes ownership of the
    // new cell and deletes the old one, so nothing needs clearing first.
    m_pDetailsTable->setRowCount(items.size());
    for (int row = 0; row < items.size(); ++row) {
        const CItem *item = items.at(row);
        const qint64 index = item->GetInt(kIndexKey, -1);
        const qint64 gridType = item->GetGridType();
        m_pDetailsTable->setItem(row, 0, new QTableWidgetItem(item->GetDisplayName()));
        m_pDetailsTable->setItem(row, 1, new QTableWidgetItem(QString::number(index + 1)));
        m_pDetailsTable->setItem(row, 2, new QTableWidgetItem(DimensionText(gridType, item->GetDimensions())));
        m_pDetailsTable->setItem(
            row, 3, new QTableWidgetItem(DimensionText(gridType, GetGridDimensions(m_sGridFile, index))));
    }
}

// Points the item at a block of another file and clears its issue. The path, index and dimensions
// are written together so that they describe the same block, and the file names are updated after
// that. m_sGridFile is left as it was, which FollowGridFile depends on.
void CIssuesDialog::TakeBlock(CItem *item, const QString &file, qint64 index, const IVector3D &dimensions)
{
    item->SetString(kFileKey, file, QString());
    item->SetInt(kIndexKey, index, -1);
    item->SetDimensions(dimensions);
    item->SetDescription(BlockDescription(dimensions));
    item->SetGridStatus(kNoIssue);
    item->UpdateGridFileNames();
}

// Compares with m_sGridFile, still the old path at this point, so it must run before ShowNextIssue
// replaces it. The folder and the tool tip are tested separately, and one that names something
// else is kept.
void CIssuesDialog::FollowGridFile(const QString &file)
{
    // A simulation made from the grid file names it as its data folder
    // (where its display files go) and in its tool tip.
    ISimulation *simulation = FindSimulation();
    if (!simulation)
        return;
    if (SamePath(simulation->GetString(QStringLiteral("Directory"), QString()), m_sGridFile))
        simulation->SetString(QStringLiteral("Directory"), QFileInfo(file).absoluteFilePath(), QString());
    if (SamePath(simulation->GetToolTip(), m_sGridFile))
        simulation->SetToolTip(QFileInfo(file).absoluteFilePath());
}

void CIssuesDialog::on_m_pDetailsCB_clicked(bool checked)
{
    m_pDetailsStackWidget->setVisible(checked);
    adjustSize();
}

void CIssuesDialog::on_m_pUpdateDimensionsB_clicked()
{
    if (FindSimulation()) {
        // Read once for the whole group; each item then picks its own block by index.
        const std::vector<IVector3D> blocks = ReadGridDimensions(m_sGridFile);
        for (CItem *item : AffectedItems()) {
            const qint64 index = item->GetInt(kIndexKey, -1);
            // With three blocks in the file, index 2 is updated while index 3 or a missing index
            // turns into a "not found" issue. The item then comes back in a later round, where
            // another file can be chosen or the item discarded. An empty block list sends every
            // item that way.
            if (index < 0 || index >= qint64(blocks.size())) {
                item->SetGridStatus(kNotFound);
                continue;
            }
            const IVector3D &block = blocks[size_t(index)];
            item->SetDimensions(block);
            item->SetDescription(BlockDescription(block));
            item->SetGridStatus(kNoIssue);
            item->UpdateGridFileNames();
        }
    }
    ShowNextIssue();
}

void CIssuesDialog::on_m_pBrowseB_clicked()
{
    if (!FindSimulation()) {
        ShowNextIssue();
        return;
    }
    const QVector<CItem *> affected = AffectedItems();
    // The items of a group share one file, so the first one decides the format for all of them.
    const EGridFormat format = affected.isEmpty() ? EGridFormat::Plot3D : FormatOf(*affected.first());
    IPromptService &prompts = IPromptService::Instance();
    const QString file = prompts.GetOpenFileName(nullptr, QStringLiteral("Select grid file"), BrowseStart(m_sGridFile),
                                                 TextsOf(format).filter);
    // Cancelling changes nothing, and the same issue stays on screen.
    if (file.isEmpty())
        return;
    // CGNS items are relinked through their own interface and not by block dimensions, so they
    // take a separate path.
    if (format == EGridFormat::Cgns) {
        TakeCgnsFile(file);
        return;
    }
    const std::vector<IVector3D> blocks =
        format == EGridFormat::StarCd && DetectGridFileType(file, false, true) != GridCodeStarCdAscii
            ? std::vector<IVector3D>()
            : ReadGridDimensions(file);
    if (blocks.empty()) {
        prompts.Critical(nullptr, QStringLiteral("Invalid Grid File"), TextsOf(format).invalid);
        return;
    }
    qint64 picked = -1;
    if (m_bPerItem) {
        // The block is asked for before an item is touched, so cancelling here leaves the item as
        // it was.
        picked = SelectZoneGrid(file, IVector3D{});
        if (picked == -1)
            return;
    }
    bool taken = false;
    for (CItem *item : AffectedItems()) {
        // An unstructured item takes the first block. A structured one takes the picked block in
        // per-item mode, or else keeps its own index.
        qint64 index = 0;
        if (item->GetGridType() != kUnstructured)
            index = m_bPerItem ? picked : item->GetInt(kIndexKey, -1);
        // For a file of four blocks, items with index 0 and 3 move to it. An item with index 4
        // keeps its old path, is marked not found and is offered again.
        if (index < 0 || index >= qint64(blocks.size())) {
            item->SetGridStatus(kNotFound);
            continue;
        }
        TakeBlock(item, file, index, blocks[size_t(index)]);
        taken = true;
    }
    // If no item could use the file, the simulation keeps its old folder and tool tip as well.
    if (taken)
        FollowGridFile(file);
    ShowNextIssue();
}

// Works in two passes: first every relinkable item is asked whether it refuses the file, and only
// when none does are the items changed. One refusal therefore leaves the whole group untouched.
void CIssuesDialog::TakeCgnsFile(const QString &file)
{
    IPromptService &prompts = IPromptService::Instance();
    if (DetectGridFileType(file, false, true) != GridCodeUnstructuredCgns) {
        prompts.Critical(nullptr, QStringLiteral("Invalid Grid File"), TextsOf(EGridFormat::Cgns).invalid);
        return;
    }
    // Only the items' own grid is taken: another file is refused whole and
    // the dialog stays, for the user to choose again.
    const QVector<CItem *> affected = AffectedItems();
    QStringList refusals;
    for (const CItem *item : affected) {
        if (const auto *relink = dynamic_cast<const IGridFileRelink *>(item)) {
            const QString refusal = relink->GridFileRefusal(file);
            if (!refusal.isEmpty())
                refusals.append(refusal);
        }
    }
    if (!refusals.isEmpty()) {
        prompts.Critical(nullptr, QStringLiteral("Invalid Grid File"), refusals.join(QLatin1Char('\n')));
        return;
    }
    // A file of another mesh with the same names is taken, and told once.
    QStringList notices;
    for (CItem *item : affected) {
        if (auto *relink = dynamic_cast<IGridFileRelink *>(item)) {
            const QString notice = relink->TakeGridFile(file);
            if (!notice.isEmpty())
                notices.append(notice);
        } else {
            // An item without the relink interface gets just the new path and a cleared status;
            // its index and dimensions stay as they are.
            item->SetString(kFileKey, file, QString());
            item->SetGridStatus(kNoIssue);
            item->UpdateGridFileNames();
        }
    }
    if (!affected.isEmpty())
        FollowGridFile(file);
    // Shown after the loop, so that a group with many notices produces one message in shortened
    // form.
    if (!notices.isEmpty())
        prompts.Warning(nullptr, QStringLiteral("Other Mesh"), ShortenedList(notices, QStringLiteral("\n")));
    ShowNextIssue();
}

void CIssuesDialog::on_m_pDiscardB_clicked()
{
    if (ISimulation *simulation = FindSimulation()) {
        for (qint64 id : m_AffectedIds) {
            // Looked up again for each id, so an item that has gone in the meantime, for instance
            // along with one deleted before it, is skipped.
            if (const CItem *item = simulation->FindItem(id, -1))
                simulation->DeleteItem(item->GetId(), item->GetSubId());
        }
    }
    ShowNextIssue();
}

// No status changes here, so the same issue is shown again, only regrouped: items 3 and 7 become
// item 3 alone, or the other way round. The mode stays in force for the issues that follow.
void CIssuesDialog::on_m_pDecideB_clicked()
{
    m_bPerItem = !m_bPerItem;
    ShowNextIssue();
}

// Only clears the status, which ends the issue. The path and the dimensions of the items remain
// what they were.
void CIssuesDialog::on_m_pDiscardDisplayB_clicked()
{
    for (CItem *item : AffectedItems())
        item->SetGridStatus(kNoIssue);
    ShowNextIssue();
}

void SettleGridIssues(qint64 simulationId, bool offerDiscardDisplay)
{
    // A loading caller may have set a wait cursor. It is taken off so that the user gets a normal
    // pointer in the dialog, the events are processed to let that show, and a wait cursor is set
    // again at the end.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy) {
        QApplication::restoreOverrideCursor();
        QCoreApplication::processEvents();
    }
    CIssuesDialog dialog;
    if (offerDiscardDisplay)
        dialog.ShowDiscardDisplayOption();
    dialog.SetSimulation(simulationId);
    // A grid file found elsewhere, or items discarded, are not in the file
    // the simulation is loaded from.
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    // The saved form is taken only when there is something to settle. An empty array means there
    // is nothing to compare afterwards.
    const QByteArray before = simulation && !dialog.GetIssueFiles(-1).isEmpty() ? simulation->Save() : QByteArray();
    // Closing the window leaves the issue open: the dialog comes back. It
    // is asked through the prompt service; when nobody can answer (a batch
    // or headless caller) the items keep their issues.
    while (!dialog.GetIssueFiles(-1).isEmpty()) {
        // Refills the form each round, because the previous run may have been closed with its
        // issue still open.
        dialog.ShowNextIssue();
        if (IPromptService::Instance().RunDialog(dialog) == IPromptService::kNoAnswer)
            break;
    }
    // The dialog ran an event loop, so the earlier pointer may no longer be valid and the
    // simulation is looked up anew.
    simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    // Comparing the saved forms, and not counting clicks, reports a change only when the content
    // to be saved really differs.
    if (simulation && !before.isEmpty() && simulation->Save() != before)
        CSimulationLoad::NoteFileChanged(simulationId);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}
