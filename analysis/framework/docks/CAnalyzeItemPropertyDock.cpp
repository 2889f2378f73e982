// Form, refresh, property trees and value write-back of CAnalyzeItemPropertyDock.
#include "analysis/framework/docks/CAnalyzeItemPropertyDock.h"

#include "analysis/framework/docks/CCustomDataWidget.h"
#include "analysis/framework/docks/CDelegate.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/NameLists.h"
#include "foundation/ThemedIcon.h"
#include "foundation/ValidateNumberText.h"
#include "gui/docks/CommonDocks.h"
#include "gui/mainwindow/CMainWindow.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <cfloat>

namespace
{
// Stands for "this coordinate was not changed" in a point sent by an editor. SlotQPointFChanged
// compares with it exactly, so sender and receiver must use the same number.
constexpr double kNone = 999999.0;

// Pairs this dock's kind with a function that creates it. Being an object at namespace scope, it
// is set up without a call from the code below.
const SCommonDockInstallation kInstallation(CommonDock_e::AnalyzeItemProperty, [](QWidget *window) -> CDockWidget * {
    return new CAnalyzeItemPropertyDock(window);
});

// Makes a one-column tree whose rows only carry editor widgets, hence no header and no selection.
// Uniform row heights let the view measure one row and use that height for the rest, so a row of
// another height would be laid out wrongly.
QTreeWidget *PropertyTree(QWidget *parent, const QString &name, bool lineWidth)
{
    auto *tree = new QTreeWidget(parent);
    tree->setObjectName(name);
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setFrameShape(QFrame::Panel);
    tree->setFrameShadow(QFrame::Raised);
    tree->setMidLineWidth(1);
    if (lineWidth)
        tree->setLineWidth(1);
    tree->setSelectionMode(QAbstractItemView::NoSelection);
    tree->setIndentation(5);
    tree->setUniformRowHeights(true);
    tree->setRootIsDecorated(true);
    // A view does not take ownership of its delegate; the tree is made its parent so that both go
    // together.
    tree->setItemDelegate(new CDelegate(tree, 26));
    return tree;
}

QPushButton *SourceButton(QWidget *parent, const QString &name, const QString &icon, const QString &tip)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    QFont font = button->font();
    font.setWeight(50);
    button->setFont(font);
    button->setIcon(ThemedIcon(icon));
    button->setToolTip(tip);
    return button;
}

// The captions of the properties an editor shows, each once, in order.
QStringList VisibleCategories(const CDataPropertyPack &pack)
{
    QStringList categories;
    // Properties with the categories A, B, A give A, B. A category whose properties are all hidden
    // data gets no caption, while one whose rows are merely invisible still does. The empty
    // category counts as an entry too, and AddPackRows needs it to reach the properties without a
    // category.
    for (const CDataProperty &property : pack.Properties) {
        if (property.GetBool("IsHiddenData", false))
            continue;
        const QString category = property.GetString("Category", QString());
        if (!categories.contains(category))
            categories.append(category);
    }
    return categories;
}
} // namespace

// The form comes first because the slots connected below work on its widgets.
CAnalyzeItemPropertyDock::CAnalyzeItemPropertyDock(QWidget *parent) : IAnalyzeItemPropertyDock(parent)
{
    BuildForm();
    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    connect(items, &CAnalyzeItemManager::SignalAnalyzeItemDeleted, this,
            &CAnalyzeItemPropertyDock::SlotAnalyzeItemDeleted);
    connect(items, &CAnalyzeItemManager::SignalAnalyzeItemDataSourceCountChanged, this,
            &CAnalyzeItemPropertyDock::SlotAnalyzeItemDataSourceCountChanged);
    connect(items, &CAnalyzeItemManager::SignalAnalyzeItemPropertyParameterChanged, this,
            &CAnalyzeItemPropertyDock::SlotAnalyzeItemPropertyParameterChanged);
    connect(items, &CAnalyzeItemManager::SignalDataSourcePropertyParameterChanged, this,
            &CAnalyzeItemPropertyDock::SlotDataSourcePropertyParameterChanged);
    connect(CDataFilterManager::Instance(), &CDataFilterManager::SignalPropertyParameterChanged, this,
            &CAnalyzeItemPropertyDock::SlotFilterPropertyParameterChanged);
}

// Builds the widgets in code: a data tab with the source table above the property tree, and a tab
// with the item's own properties. The order of the two tabs matters, since Refresh addresses the
// second one by its index 1.
void CAnalyzeItemPropertyDock::BuildForm()
{
    if (objectName().isEmpty())
        setObjectName("CAnalyzeItemPropertyDock");
    resize(334, 655);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    setWindowTitle("Properties");
    auto *contents = new QWidget(this);
    contents->setObjectName("dockWidgetContents");
    auto *outer = new QGridLayout(contents);
    outer->setObjectName("gridLayout_6");
    outer->setContentsMargins(0, 0, 0, 0);
    m_pStackWidget = new QStackedWidget(contents);
    m_pStackWidget->setObjectName("m_pStackWidget");
    auto *page = new QWidget();
    page->setObjectName("m_pAnalyzeItemPage");
    auto *pageLayout = new QGridLayout(page);
    pageLayout->setObjectName("gridLayout");
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_pTabWidget = new QTabWidget(page);
    m_pTabWidget->setObjectName("m_pTabWidget");
    pageLayout->addWidget(m_pTabWidget, 0, 0);

    auto *dataTab = new QWidget();
    dataTab->setObjectName("Data");
    auto *dataLayout = new QGridLayout(dataTab);
    dataLayout->setObjectName("gridLayout_2");
    auto *sourceLayout = new QGridLayout();
    sourceLayout->setObjectName("gridLayout_3");
    m_pDataSourceTable = new QTableWidget(dataTab);
    m_pDataSourceTable->setObjectName("m_pDataSourceTable");
    m_pDataSourceTable->setColumnCount(3);
    m_pDataSourceTable->setHorizontalHeaderItem(0, new QTableWidgetItem());
    m_pDataSourceTable->setHorizontalHeaderItem(1, new QTableWidgetItem());
    m_pDataSourceTable->setHorizontalHeaderItem(2, new QTableWidgetItem("Data Source"));
    m_pDataSourceTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pDataSourceTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The minimum is lowered first, because a larger minimum of the style would keep the first two
    // columns from being 20 pixels wide. The third column takes the remaining width.
    m_pDataSourceTable->horizontalHeader()->setMinimumSectionSize(10);
    m_pDataSourceTable->horizontalHeader()->setDefaultSectionSize(20);
    m_pDataSourceTable->horizontalHeader()->setStretchLastSection(true);
    m_pDataSourceTable->verticalHeader()->setDefaultSectionSize(24);
    sourceLayout->addWidget(m_pDataSourceTable, 0, 0, 4, 1);
    m_pAddDataB = SourceButton(dataTab, "m_pAddDataB", ":/Icons/200-add.png", "Add Data");
    m_pRemoveDataB = SourceButton(dataTab, "m_pRemoveDataB", ":/Icons/201-minus.png", "Remove Data");
    sourceLayout->addWidget(m_pAddDataB, 1, 1);
    sourceLayout->addWidget(m_pRemoveDataB, 2, 1);
    // The table spans four rows and the buttons take rows 1 and 2; this expanding spacer takes up
    // spare height below them.
    sourceLayout->addItem(new QSpacerItem(20, 13, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
    dataLayout->addLayout(sourceLayout, 0, 0);
    m_pDataTree = PropertyTree(dataTab, "m_pDataTree", true);
    dataLayout->addWidget(m_pDataTree, 1, 0);
    dataLayout->setRowStretch(1, 1);
    m_pTabWidget->addTab(dataTab, QIcon(":/images/log.png"), "Data");

    auto *itemTab = new QWidget();
    itemTab->setObjectName("m_pAnalyzeItemTab");
    auto *itemLayout = new QGridLayout(itemTab);
    itemLayout->setObjectName("gridLayout_4");
    m_pItemTree = PropertyTree(itemTab, "m_pItemTree", false);
    itemLayout->addWidget(m_pItemTree, 0, 0);
    // The caption is only a start value; Refresh replaces it with the name of the item's group and
    // adds the icon.
    m_pTabWidget->addTab(itemTab, "Graphics");
    m_pStackWidget->addWidget(page);
    outer->addWidget(m_pStackWidget, 0, 0);

    auto *closeLayout = new QGridLayout();
    closeLayout->setObjectName("gridLayout_5");
    closeLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    m_pCloseB = new QPushButton("Close", contents);
    m_pCloseB->setObjectName("m_pCloseB");
    closeLayout->addWidget(m_pCloseB, 0, 1);
    closeLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    outer->addLayout(closeLayout, 1, 0);
    setWidget(contents);
    m_pStackWidget->setCurrentIndex(0);
    m_pTabWidget->setCurrentIndex(1);

    // These connections are made by hand although the handlers carry names of the on_object_signal
    // form. Adding connectSlotsByName would make those declared as slots run twice per signal.
    connect(m_pAddDataB, &QPushButton::clicked, this, &CAnalyzeItemPropertyDock::on_m_pAddDataB_clicked);
    connect(m_pRemoveDataB, &QPushButton::clicked, this, &CAnalyzeItemPropertyDock::on_m_pRemoveDataB_clicked);
    connect(m_pCloseB, &QPushButton::clicked, this, &CAnalyzeItemPropertyDock::on_m_pCloseB_clicked);
    connect(m_pDataSourceTable, &QTableWidget::itemSelectionChanged, this,
            &CAnalyzeItemPropertyDock::on_m_pDataSourceTable_itemSelectionChanged);
    connect(m_pDataSourceTable, &QTableWidget::itemChanged, this,
            &CAnalyzeItemPropertyDock::on_m_pDataSourceTable_itemChanged);
    connect(m_pDataSourceTable, &QTableWidget::itemClicked, this,
            &CAnalyzeItemPropertyDock::on_m_pDataSourceTable_itemClicked);
    connect(this, &QDockWidget::featuresChanged, this, &CAnalyzeItemPropertyDock::on_m_pCloseB_clicked);
}

// Announces a null click receiver unless a dock holds that role now. A missing main window counts
// as no receiver, so the signal goes out then as well. The cast goes sideways from the receiver
// interface to the dock class and therefore has to be dynamic.
void CAnalyzeItemPropertyDock::CancelFilterPointRequest()
{
    const auto *window = qobject_cast<CMainWindow *>(CWidgetManager::Instance()->Find(CWidgetManager::MainWindowType));
    IMouseClickReceiver *receiver = window ? window->GetMouseClickReceiver() : nullptr;
    if (!receiver || !dynamic_cast<CDockWidget *>(receiver))
        emit SignalMouseClickReceiver(nullptr);
}

void CAnalyzeItemPropertyDock::Close()
{
    CancelFilterPointRequest();
    // Forgetting the id matters as much as hiding: SlotAnalyzeItemActivated ignores the id it
    // already holds, so the same item could otherwise not be opened again.
    m_nItemId = -1;
    hide();
}

void CAnalyzeItemPropertyDock::on_m_pCloseB_clicked()
{
    m_nItemId = -1;
    hide();
}

void CAnalyzeItemPropertyDock::HideEverything()
{
    // The id goes first because both trees are filled from it at the end; with the old id they
    // would show the rows of an item that can still be found.
    m_nItemId = -1;
    m_pDataSourceTable->hide();
    m_pAddDataB->hide();
    m_pRemoveDataB->hide();
    hide();
    BuildDataTree();
    BuildItemTree();
}

// Fills the whole dock from the item in m_nItemId, or empties and hides it when that item is gone.
// The early return comes before m_bUpdating is set, so the flag cannot stay on.
void CAnalyzeItemPropertyDock::Refresh()
{
    CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId);
    if (!item) {
        HideEverything();
        return;
    }
    // Filling widgets can raise the same change signals as the user's input; the slots that test
    // this flag then write nothing back.
    m_bUpdating = true;
    const int group = AnalyzeItemTypeGroup(item->GetType());
    const bool fixed = item->HasFixedDataSource();
    const bool linked = item->IsLinkedTable();
    m_pDataSourceTable->setVisible(!fixed);
    // Sources can be added only if the item accepts some filter type and its sources are neither
    // fixed nor linked. A linked table still shows its sources, but without either button.
    m_pAddDataB->setVisible(!item->SupportedDataFilterTypes().isEmpty() && !fixed && !linked);
    m_pRemoveDataB->setVisible(!fixed && !linked);
    FillDataSourceTable();
    m_pTabWidget->setTabText(1, AnalyzeViewNames().value(group));
    m_pTabWidget->setTabIcon(1, AnalyzeViewKindIcon(group));
    // Each refresh goes back to the first source. This must precede BuildDataTree, which takes the
    // filter and the source from this index.
    m_nDataSourceIndex = item->DataSourceCount() > 0 ? 0 : -1;
    BuildDataTree();
    BuildItemTree();
    m_bUpdating = false;
}

// A hidden dock is skipped; SlotAnalyzeItemActivated does a refresh of its own when it shows the
// dock.
void CAnalyzeItemPropertyDock::SlotRefreshAll()
{
    if (isVisible())
        Refresh();
}

// Activating the item already shown, or an unknown one, changes nothing. Refresh reads m_nItemId,
// so the id has to be stored before it runs.
void CAnalyzeItemPropertyDock::SlotAnalyzeItemActivated(qint64 nId)
{
    if (nId == m_nItemId || !CAnalyzeItemManager::Instance()->FindAnalyzeItem(nId))
        return;
    emit SignalCloseExcept(this);
    show();
    m_nItemId = nId;
    Refresh();
}

void CAnalyzeItemPropertyDock::SlotAnalyzeItemDeleted(qint64 nId)
{
    if (nId == m_nItemId)
        HideEverything();
}

qint64 CAnalyzeItemPropertyDock::CurrentFilterId() const
{
    const CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId);
    // The index can outlive the source it pointed to when sources are removed, so it is checked
    // against the present count; -1 means there is no current filter.
    if (!item || m_nDataSourceIndex < 0 || m_nDataSourceIndex >= item->DataSourceCount())
        return -1;
    return item->DataSourceCopy(m_nDataSourceIndex).FilterId;
}

// Looks the pack up anew on each call instead of keeping a pointer, so a change that arrives after
// the item is gone meets null. Callers should likewise use the result at once and not store it.
// The filter and source packs also depend on the current source index.
CDataPropertyPack *CAnalyzeItemPropertyDock::PackForKind(int kind) const
{
    CAnalyzeItem *item = m_nItemId == -1 ? nullptr : CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId);
    switch (kind) {
    case ItemPack:
        return item;
    case FilterPack:
        return CDataFilterManager::Instance()->FindDataFilter(CurrentFilterId());
    case SourcePack:
        if (item && m_nDataSourceIndex >= 0 && m_nDataSourceIndex < item->DataSourceCount())
            return item->MutableDataSourceAt(m_nDataSourceIndex);
        return nullptr;
    default:
        return nullptr;
    }
}

QTreeWidgetItem *CAnalyzeItemPropertyDock::Row(int kind, const QString &name) const
{
    if (kind < 0 || kind > 2)
        return nullptr;
    // The position of a name in m_Names is the position of its row in m_Rows. If a name occurs
    // twice, the first row is found.
    const int index = m_Names[kind].indexOf(name);
    return index < 0 ? nullptr : m_Rows[kind].at(index);
}

// Null when there is no such row or when the widget set on it is of another class.
CCustomDataWidget *CAnalyzeItemPropertyDock::Editor(int kind, const QString &name) const
{
    QTreeWidgetItem *row = Row(kind, name);
    return row ? qobject_cast<CCustomDataWidget *>(row->treeWidget()->itemWidget(row, 0)) : nullptr;
}

// Only forgets the row pointers; the rows belong to the tree and die in its clear(). The two calls
// belong together, or the vectors would point to deleted rows. The kind is used as an index
// unchecked.
void CAnalyzeItemPropertyDock::ClearKind(int kind)
{
    m_Names[kind].clear();
    m_Rows[kind].clear();
}

void CAnalyzeItemPropertyDock::BuildItemTree()
{
    // Whether a category is open is known only to its row, so it is saved before clear() deletes
    // the rows and applied again once the new ones exist.
    SaveCollapsedCategories(m_pItemTree);
    m_pItemTree->clear();
    ClearKind(ItemPack);
    if (CDataPropertyPack *item = PackForKind(ItemPack))
        AddPackRows(m_pItemTree, *item, ItemPack);
    RestoreCollapsedCategories(m_pItemTree);
}

void CAnalyzeItemPropertyDock::BuildDataTree()
{
    SaveCollapsedCategories(m_pDataTree);
    m_pDataTree->clear();
    ClearKind(FilterPack);
    ClearKind(SourcePack);
    const CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_nItemId);
    const qint64 count = item ? item->DataSourceCount() : 0;
    // Brings the index back into range. With index 2 and two sources left it becomes 1; with none
    // left, 0 becomes -1; and -1 becomes 0 as soon as there is a source.
    if (m_nDataSourceIndex == -1 && count > 0)
        m_nDataSourceIndex = 0;
    else if (m_nDataSourceIndex >= count)
        m_nDataSourceIndex = count - 1;
    CDataFilter *filter = count > 0 ? CDataFilterManager::Instance()->FindDataFilter(CurrentFilterId()) : nullptr;
    // Without a filter the source's own properties are not shown either. The filter updates its
    // variable properties first, because the rows are built from the properties as they stand at
    // that moment.
    if (filter) {
        filter->UpdateVariableProperties();
        AddPackRows(m_pDataTree, *filter, FilterPack);
        if (CDataPropertyPack *source = PackForKind(SourcePack))
            AddPackRows(m_pDataTree, *source, SourcePack);
    }
    RestoreCollapsedCategories(m_pDataTree);
}

// Walks all properties once per category, so those of one category come together even if they are
// scattered in the pack. Properties A1, B1, A2 give the rows A1, A2, B1 at positions 0, 1, 2: a
// position is that of the row, not of the property in the pack.
void CAnalyzeItemPropertyDock::AddPackRows(QTreeWidget *tree, CDataPropertyPack &pack, int kind)
{
    for (const QString &category : VisibleCategories(pack)) {
        QTreeWidgetItem *heading = nullptr;
        if (!category.isEmpty()) {
            heading = new QTreeWidgetItem(tree, QStringList(category));
            QFont font = heading->font(0);
            font.setWeight(75);
            heading->setFont(0, font);
            heading->setFlags(Qt::ItemIsEnabled);
            // The marker tells the delegate captions, 0, from property rows, 1.
            heading->setData(0, CDelegate::MarkerRole, 0);
        }
        for (const CDataProperty &property : pack.Properties) {
            if (property.GetBool("IsHiddenData", false) || property.GetString("Category", QString()) != category)
                continue;
            auto *row = heading ? new QTreeWidgetItem(heading) : new QTreeWidgetItem(tree);
            row->setData(0, CDelegate::MarkerRole, 1);
            row->setFlags(Qt::ItemIsEnabled);
            auto *editor = new CCustomDataWidget();
            editor->BuildFromProperty(property);
            // The current size is the position this row gets when it is appended below. Resolve
            // turns the kind and position back into a property name, so both vectors must grow by
            // exactly one entry per editor.
            editor->m_nId = QPoint(kind, m_Rows[kind].size());
            // Connected only after the editor is filled, so signals raised while it is built reach
            // no slot.
            ConnectEditor(editor);
            tree->setItemWidget(row, 0, editor);
            m_Rows[kind].append(row);
            m_Names[kind].append(property.GetString("Name", QString()));
            // An invisible property still gets its row and editor, so it keeps its position and
            // can be found by Row; only hidden data is left out altogether.
            row->setHidden(!property.GetBool("IsVisible", true));
        }
    }
}

// Combo box and spin box share one slot since both deliver an integer. The slots tell editors
// apart by the id the signal carries.
void CAnalyzeItemPropertyDock::ConnectEditor(CCustomDataWidget *editor)
{
    connect(editor, &CCustomDataWidget::SignalFontChanged, this, &CAnalyzeItemPropertyDock::SlotFontChanged);
    connect(editor, &CCustomDataWidget::SignalColorChanged, this, &CAnalyzeItemPropertyDock::SlotColorChanged);
    connect(editor, &CCustomDataWidget::SignalTextChanged, this, &CAnalyzeItemPropertyDock::SlotTextChanged);
    connect(editor, &CCustomDataWidget::SignalComboBoxChanged, this, &CAnalyzeItemPropertyDock::SlotIntChanged);
    connect(editor, &CCustomDataWidget::SignalSpinBoxChanged, this, &CAnalyzeItemPropertyDock::SlotIntChanged);
    connect(editor, &CCustomDataWidget::SignalSliderChanged, this, &CAnalyzeItemPropertyDock::SlotDoubleChanged);
    connect(editor, &CCustomDataWidget::SignalMinMaxChanged, this, &CAnalyzeItemPropertyDock::SlotQPointFChanged);
    connect(editor, &CCustomDataWidget::SignalCheckboxChanged, this,
            &CAnalyzeItemPropertyDock::SlotCheckboxChanged);
    connect(editor, &CCustomDataWidget::SignalButtonPressed, this, &CAnalyzeItemPropertyDock::SlotButtonPressed);
}

// Notes the closed categories by caption in one list for both trees, so a caption that occurs in
// both shares its state, and the state carries over to the next item. Rows without children are
// passed over: they have no open or closed state worth keeping.
void CAnalyzeItemPropertyDock::SaveCollapsedCategories(QTreeWidget *tree)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = tree->topLevelItem(i);
        const QString caption = row->text(0);
        if (row->childCount() == 0)
            continue;
        if (row->isExpanded())
            m_CollapsedCategories.removeAll(caption);
        else if (!m_CollapsedCategories.contains(caption))
            m_CollapsedCategories.append(caption);
    }
}

void CAnalyzeItemPropertyDock::RestoreCollapsedCategories(QTreeWidget *tree)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = tree->topLevelItem(i);
        // Only closed captions are listed, so a category seen for the first time starts open.
        row->setExpanded(!m_CollapsedCategories.contains(row->text(0)));
    }
}

// Turns an editor's id into the pack and the property name to write to. The range checks stand
// before the access to m_Names because both parts of the id are used as indexes. A property
// without a name is refused, as the pack is addressed by name.
bool CAnalyzeItemPropertyDock::Resolve(const QPoint &id, CDataPropertyPack *&pack, QString &name) const
{
    pack = PackForKind(id.x());
    if (!pack || id.x() < 0 || id.x() > 2 || id.y() < 0 || id.y() >= m_Names[id.x()].size())
        return false;
    name = m_Names[id.x()].at(id.y());
    return !name.isEmpty();
}

// The pattern of the write-back slots: resolve the id to pack and name, then let the pack store
// the value. Here a change during Refresh is dropped, since it comes from filling the form.
void CAnalyzeItemPropertyDock::SlotFontChanged(QPoint nId, QFont qFont)
{
    CDataPropertyPack *pack = nullptr;
    QString name;
    if (!m_bUpdating && Resolve(nId, pack, name))
        pack->SetPropertyFont(name, qFont);
}

void CAnalyzeItemPropertyDock::SlotColorChanged(QPoint nId, QColor qColor)
{
    CDataPropertyPack *pack = nullptr;
    QString name;
    if (!m_bUpdating && Resolve(nId, pack, name))
        pack->SetPropertyColor(name, qColor);
}

void CAnalyzeItemPropertyDock::SlotTextChanged(QPoint nId, QString sText)
{
    CDataPropertyPack *pack = nullptr;
    QString name;
    if (m_bUpdating || !Resolve(nId, pack, name))
        return;
    // The property itself says which kind of text it takes, 0 if it says nothing. Rejected text is
    // not stored, and the editor is not reset here. The lower bound is -DBL_MAX because DBL_MIN is
    // the smallest normal positive number, not the most negative one.
    const int kind = int(pack->Property(name).GetInt("Validator", 0));
    if (ValidateNumberText(sText, kind, -DBL_MAX, DBL_MAX))
        pack->SetPropertyString(name, sText);
}

void CAnalyzeItemPropertyDock::SlotIntChanged(QPoint nId, qint64 nValue)
{
    CDataPropertyPack *pack = nullptr;
    QString name;
    if (!m_bUpdating && Resolve(nId, pack, name))
        pack->SetPropertyInt(name, nValue);
}

void CAnalyzeItemPropertyDock::SlotDoubleChanged(QPoint nId, double dValue)
{
    CDataPropertyPack *pack = nullptr;
    QString name;
    if (!m_bUpdating && Resolve(nId, pack, name))
        pack->SetPropertyDouble(name, dValue);
}

void CAnalyzeItemPropertyDock::SlotQPointFChanged(QPoint nId, QPointF dValue)
{
    CDataPropertyPack *pack = nullptr;
    QString name;
    if (!Resolve(nId, pack, name))
        return;
    const QPointF stored = pack->GetPropertyPointF(name, QPointF(kNone, kNone));
    // Keeps the stored coordinate where the editor sent kNone. With (2, 8) stored, an incoming (5,
    // kNone) gives (5, 8). If nothing is stored yet, the missing coordinate stays kNone.
    const QPointF merged(dValue.x() == kNone ? stored.x() : dValue.x(), dValue.y() == kNone ? stored.y() : dValue.y());
    pack->SetPropertyPointF(name, merged);
}

void CAnalyzeItemPropertyDock::SlotCheckboxChanged(QPoint nId, bool bChecked)
{
    CDataPropertyPack *pack = nullptr;
    QString name;
    if (Resolve(nId, pack, name))
        pack->SetPropertyBool(name, bChecked);
}

// A press carries no value to store; the pack gets the property's name and acts on it.
void CAnalyzeItemPropertyDock::SlotButtonPressed(QPoint nId)
{
    CDataPropertyPack *pack = nullptr;
    QString name;
    if (Resolve(nId, pack, name))
        pack->PropertyButtonClicked(name);
}
