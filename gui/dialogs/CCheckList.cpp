/*
 * Lists selectables under category rows in a two-column tree, or plain names in a flat list, and
 * turns what the user ticked or selected into a list of ids. A fill opens with BeginFill, which
 * raises m_bUpdating so that the tree's change signals are ignored, adds its rows and then lowers
 * the flag. From there, ticks on a category and on its entries keep each other in step. The ids
 * and items of the entries sit in parallel arrays, which OK walks to build m_Result.
 */
#include "gui/dialogs/CCheckList.h"

#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/PlainToolTip.h"
#include "gui/widgets/CTreeWidget.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CSelectable.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSettings>
#include <QSpacerItem>

#include <algorithm>

namespace {

const QString kOrganisation = QStringLiteral("BRELIN");
const QString kApplication = QStringLiteral("MORVA");
const QString kGeometryKey = QStringLiteral("checklistwindowgeometry");
// The placeholder takes the column number, so the first column is kept under checklistcolumn0.
const QString kColumnKey = QStringLiteral("checklistcolumn%1");
constexpr int kDefaultColumnWidth = 150;

// The item order and column texts of selectables that are not CSelectable
// come from the same pack keys.
qint64 ItemOrder(const ISelectable *selectable)
{
    if (const auto *own = dynamic_cast<const CSelectable *>(selectable))
        return own->GetItemOrder();
    return selectable->GetInt(QStringLiteral("ItemOrder"), selectable->GetItemId());
}

qint64 ColumnCount(const ISelectable *selectable)
{
    if (const auto *own = dynamic_cast<const CSelectable *>(selectable))
        return own->GetColumnCount();
    return selectable->GetInt(QStringLiteral("ColumnCount"), 1);
}

QString ColumnText(const ISelectable *selectable, qint64 column)
{
    if (const auto *own = dynamic_cast<const CSelectable *>(selectable))
        return own->GetColumnText(column);
    return selectable->GetString(QStringLiteral("Column%1").arg(column), QString());
}

// The object name matters beyond looks: connectSlotsByName pairs m_pOKB with on_m_pOKB_clicked
// through it.
QPushButton *MakeButton(QWidget *parent, const char *name, const QString &text, const QString &icon)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    if (!icon.isEmpty())
        button->setIcon(QIcon(icon));
    return button;
}

} // namespace

// The form has to stand before the slots are connected by name and before the kept geometry and
// widths are applied. With nothing stored yet, restoreGeometry gets an empty array and changes
// nothing, so the size from BuildForm holds, and the columns take the default width.
CCheckList::CCheckList(QWidget *parent) : QDialog(parent)
{
    BuildForm();
    QMetaObject::connectSlotsByName(this);
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    restoreGeometry(settings.value(kGeometryKey).toByteArray());
    for (int column = 0; column < m_pTreeWidget->columnCount(); ++column)
        m_pTreeWidget->setColumnWidth(column, settings.value(kColumnKey.arg(column), kDefaultColumnWidth).toInt());
}

// Saving here keeps the layout however the dialog was closed, Cancel included. The tree can still
// be read because child widgets are deleted later, by the base class destructor.
CCheckList::~CCheckList()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
    settings.setValue(kGeometryKey, saveGeometry());
    for (int column = 0; column < m_pTreeWidget->columnCount(); ++column)
        settings.setValue(kColumnKey.arg(column), m_pTreeWidget->columnWidth(column));
}

void CCheckList::BuildForm()
{
    setObjectName(QStringLiteral("CCheckList"));
    resize(387, 422);
    setWindowTitle(QStringLiteral("Dialog"));
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    // Made without a parent; the scroll area takes ownership in setWidget below.
    auto *content = new QWidget;
    auto *layout = new QGridLayout(content);

    m_pHeadlineT = new QLabel(QStringLiteral("TextLabel"), content);
    m_pHeadlineT->setObjectName(QStringLiteral("m_pHeadlineT"));
    // Callers supply the headline, and as plain text any markup characters in it are shown as they
    // are.
    m_pHeadlineT->setTextFormat(Qt::PlainText);
    QFont bold = m_pHeadlineT->font();
    bold.setWeight(75);
    m_pHeadlineT->setFont(bold);
    layout->addWidget(m_pHeadlineT, 0, 0, 1, 5);

    m_pFilterE = new QLineEdit(content);
    m_pFilterE->setObjectName(QStringLiteral("m_pFilterE"));
    m_pFilterE->setClearButtonEnabled(true);
    m_pFilterE->setPlaceholderText(QStringLiteral("Filter"));
    layout->addWidget(m_pFilterE, 1, 0, 1, 5);

    m_pTreeWidget = new CTreeWidget(content);
    m_pTreeWidget->setObjectName(QStringLiteral("m_pTreeWidget"));
    m_pTreeWidget->setColumnCount(2);
    m_pTreeWidget->setHeaderLabels({QStringLiteral("Name"), QString()});
    m_pTreeWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Several entries can be selected at once: the Check and Uncheck buttons work on that
    // selection, and without checkboxes it is itself the result.
    m_pTreeWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(m_pTreeWidget, 2, 0, 1, 5);

    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 0);
    m_pUncheckB = MakeButton(content, "m_pUncheckB", QStringLiteral("Uncheck"), QStringLiteral(":/Icons/uncheck.png"));
    layout->addWidget(m_pUncheckB, 3, 1);
    m_pCheckB = MakeButton(content, "m_pCheckB", QStringLiteral("Check"), QStringLiteral(":/Icons/check.png"));
    layout->addWidget(m_pCheckB, 3, 2);
    m_pCancelB = MakeButton(content, "m_pCancelB", QStringLiteral("Cancel"), QString());
    layout->addWidget(m_pCancelB, 3, 3);
    m_pOKB = MakeButton(content, "m_pOKB", QStringLiteral("OK"), QString());
    m_pOKB->setDefault(true);
    layout->addWidget(m_pOKB, 3, 4);

    scrollArea->setWidget(content);
    outer->addWidget(scrollArea, 0, 0);
}

// Common start of the fills. It leaves m_bUpdating raised, so each fill has to lower it at its
// end, or later ticks would no longer reach the categories. Rows already in the tree are kept
// here; FillWithNames clears them itself.
void CCheckList::BeginFill(bool checkable, qint64 simulationId, qint64 viewId, const QString &headline)
{
    m_bUpdating = true;
    m_bCheckable = checkable;
    m_pCheckB->setVisible(checkable);
    m_pUncheckB->setVisible(checkable);
    m_nSimulationId = simulationId;
    m_nViewId = viewId;
    m_pHeadlineT->setText(headline);
}

// Depends on m_nSimulationId, so a fill calls it only after BeginFill. It gives null when the
// simulation is not found, and callers have to allow for that.
IModuleInterface *CCheckList::FindModule() const
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    return simulation ? FindModuleByType(GetModuleRegistry(), simulation->GetModuleType()) : nullptr;
}

// Builds one category row per group that has selectables, with the entries below it. The ticked
// and disabled ids are compared with GetSerial, not with the item id. It expects m_bUpdating to be
// raised, since setting texts and check states makes the tree signal changes.
void CCheckList::AddGroups(const QVector<SGroup> &groups, const QVector<qint64> &tickedIds,
                           const QVector<qint64> &disabledIds)
{
    const IModuleInterface *module = FindModule();
    for (const SGroup &group : groups) {
        if (group.selectables.isEmpty())
            continue;
        auto *category = new QTreeWidgetItem(m_pTreeWidget);
        if (module) {
            category->setText(0, module->GetCategoryName(group.key));
            category->setIcon(0, module->GetCategoryIcon(group.key));
        }
        if (m_bCheckable) {
            // Category rows are never selectable, so a selection holds entries only.
            category->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            category->setCheckState(0, Qt::Unchecked);
        } else {
            category->setFlags(Qt::ItemIsEnabled);
        }
        m_CategoryKeys.append(group.key);
        m_CategoryItems.append(category);

        // Sorts a copy, as the group is const; entries of equal order keep the sequence they were
        // given in.
        QVector<ISelectable *> ordered = group.selectables;
        std::stable_sort(ordered.begin(), ordered.end(), [](const ISelectable *a, const ISelectable *b) {
            return ItemOrder(a) < ItemOrder(b);
        });
        for (const ISelectable *selectable : ordered) {
            const qint64 id = selectable->GetSerial();
            auto *entry = new QTreeWidgetItem(category);
            Qt::ItemFlags flags = Qt::ItemIsSelectable;
            // A disabled entry cannot be clicked, but if it is ticked OK still counts it.
            if (!disabledIds.contains(id))
                flags |= Qt::ItemIsEnabled;
            if (m_bCheckable)
                flags |= Qt::ItemIsUserCheckable;
            entry->setFlags(flags);
            if (m_bCheckable)
                entry->setCheckState(0, tickedIds.contains(id) ? Qt::Checked : Qt::Unchecked);
            // A selectable may have more columns than the tree: with 5 against 2, only the first 2
            // are shown.
            const qint64 columns = std::min<qint64>(ColumnCount(selectable), m_pTreeWidget->columnCount());
            for (qint64 column = 0; column < columns; ++column) {
                const QString text = ColumnText(selectable, column);
                entry->setText(int(column), text);
                entry->setToolTip(int(column), PlainToolTip(text));
            }
            // Both arrays grow together, so that one index gives an entry's id and its row. The
            // same id may appear again under another category.
            m_EntryIds.append(id);
            m_EntryItems.append(entry);
        }
        // Runs once the entries exist, because the category's tick and count are worked out from
        // them.
        UpdateCategoryItem(group.key);
    }
    // A column narrower than its entries, as kept from an earlier use, is
    // widened so that names alike at their start read whole.
    // The tree measures only the entries it shows; the categories stay
    // folded as made.
    m_pTreeWidget->expandAll();
    for (int column = 0; column < m_pTreeWidget->columnCount(); ++column) {
        const int kept = m_pTreeWidget->columnWidth(column);
        m_pTreeWidget->resizeColumnToContents(column);
        // A column is only ever widened: kept at 150 with contents of 90 it goes back to 150,
        // while contents of 220 leave it at 220.
        if (m_pTreeWidget->columnWidth(column) < kept)
            m_pTreeWidget->setColumnWidth(column, kept);
    }
    m_pTreeWidget->collapseAll();
}

// The categories appear in the order of categoryKeys, and a key that finds nothing gets no row.
void CCheckList::FillWithSimulationSelectables(bool checkable, qint64 simulationId, qint64 viewId,
                                               const QString &headline, const QVector<qint64> &categoryKeys,
                                               const QVector<qint64> &tickedIds, const QVector<qint64> &disabledIds)
{
    BeginFill(checkable, simulationId, viewId, headline);
    QVector<SGroup> groups;
    for (qint64 key : categoryKeys)
        groups.append({key, CSelectableManager::Instance()->GetSelectablesByMask(viewId, simulationId, key, false)});
    AddGroups(groups, tickedIds, disabledIds);
    m_bUpdating = false;
}

// Takes the categories from the selectables themselves, in ascending order of mask. Masks of 4, 1,
// 4 and 0 give the keys 1 and 4, since a mask below 1 opens no category.
void CCheckList::FillWithAllSelectables(bool checkable, qint64 simulationId, qint64 viewId, const QString &headline,
                                        const QVector<ISelectable *> &selectables, const QVector<qint64> &tickedIds,
                                        const QVector<qint64> &disabledIds)
{
    BeginFill(checkable, simulationId, viewId, headline);
    QVector<qint64> keys;
    for (const ISelectable *selectable : selectables) {
        const qint64 mask = selectable->GetMask();
        if (mask >= 1 && !keys.contains(mask))
            keys.append(mask);
    }
    std::sort(keys.begin(), keys.end());
    QVector<SGroup> groups;
    for (qint64 key : keys)
        groups.append({key, CSelectableManager::FilterByMask(selectables, key)});
    AddGroups(groups, tickedIds, disabledIds);
    m_bUpdating = false;
}

// The keys only gather the selectables here; the rows then follow the masks found, not the order
// of categoryKeys. A selectable found under two keys is gathered twice, but OK returns its id
// once.
void CCheckList::FillWithSelectablesOfCategories(bool checkable, qint64 simulationId, qint64 viewId,
                                                 const QString &headline, const QVector<qint64> &categoryKeys,
                                                 const QVector<qint64> &tickedIds,
                                                 const QVector<qint64> &disabledIds)
{
    QVector<ISelectable *> selectables;
    for (qint64 key : categoryKeys)
        selectables += CSelectableManager::Instance()->GetSelectablesByMask(viewId, simulationId, key, true);
    FillWithAllSelectables(checkable, simulationId, viewId, headline, selectables, tickedIds, disabledIds);
}

// Offers what the plane may cut, with its present subjects ticked. The item types come from the
// module, so without one the list gains no rows.
void CCheckList::FillWithPlaneIntersectionSubjects(const CPlaneIntersector &intersector,
                                                   const std::function<bool(const ISelectable *)> &wouldCreateCycle)
{
    BeginFill(true, intersector.GetSimulationId(), intersector.GetViewId(),
              QStringLiteral("Select items to intersect"));
    setWindowTitle(QStringLiteral("Modify Coordinate Surface"));
    const IModuleInterface *module = FindModule();
    const QVector<qint64> keys = module ? module->GetItemTypes(m_nSimulationId) : QVector<qint64>();
    QVector<SGroup> groups;
    for (qint64 key : keys) {
        SGroup group{key, {}};
        for (ISelectable *selectable :
             CSelectableManager::Instance()->GetSelectablesByMask(m_nViewId, m_nSimulationId, key, false)) {
            // The owner of the intersector cannot be cut by itself, and selectables that offer no
            // cut are left out.
            if (selectable->GetSerial() == intersector.GetOwner() || !CPlaneIntersector::OffersCut(selectable))
                continue;
            // A check given by the caller replaces the intersector's own; an empty function falls
            // back to it.
            if (wouldCreateCycle ? wouldCreateCycle(selectable) : intersector.WouldCreateCycle(selectable->GetSerial()))
                continue;
            group.selectables.append(selectable);
        }
        // A group left empty by the tests above is dropped in AddGroups.
        groups.append(group);
    }
    AddGroups(groups, intersector.GetSubjects(), {});
    m_bUpdating = false;
}

// Fills a flat list without categories, where an entry's id is its position in names. OK therefore
// returns indices, in ascending order.
void CCheckList::FillWithNames(bool checkable, const QStringList &names, const QList<bool> &ticked,
                               const QString &headline)
{
    // The simulation and view ids are passed back in unchanged, as names belong to neither.
    BeginFill(checkable, m_nSimulationId, m_nViewId, headline);
    // Clearing the tree deletes its rows, so the arrays pointing at them have to be emptied with
    // it.
    m_pTreeWidget->clear();
    m_EntryIds.clear();
    m_EntryItems.clear();
    m_CategoryKeys.clear();
    m_CategoryItems.clear();
    for (int i = 0; i < names.size(); ++i) {
        auto *entry = new QTreeWidgetItem(m_pTreeWidget, QStringList{names.at(i)});
        if (checkable) {
            entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // Names beyond the end of ticked start ticked, and the size test comes first so that
            // at() stays in range. With three names and ticked holding a single false, the first
            // is unticked and the other two are ticked.
            entry->setCheckState(0, i >= ticked.size() || ticked.at(i) ? Qt::Checked : Qt::Unchecked);
        } else {
            // Without checkboxes these entries cannot be selected either, so OK gives an empty
            // result.
            entry->setFlags(Qt::ItemIsEnabled);
        }
        m_EntryIds.append(i);
        m_EntryItems.append(entry);
    }
    m_bUpdating = false;
}

// Recounts a category's ticked entries and sets its check state and label from them. It does
// nothing for a list without checkboxes, an unknown key or a missing module.
void CCheckList::UpdateCategoryItem(qint64 categoryKey)
{
    const int position = m_CategoryKeys.indexOf(categoryKey);
    if (!m_bCheckable || position < 0)
        return;
    const IModuleInterface *module = FindModule();
    if (!module)
        return;
    QTreeWidgetItem *category = m_CategoryItems.at(position);
    const int total = category->childCount();
    int ticked = 0;
    for (int i = 0; i < total; ++i)
        ticked += category->child(i)->checkState(0) == Qt::Checked ? 1 : 0;
    // The flag is restored to its earlier value, not simply lowered, because AddGroups calls this
    // in the middle of a fill that still needs it raised.
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    // Testing for zero first leaves a category without entries unticked. With 3 of 5 ticked it is
    // partly checked and its label ends in (3 / 5).
    category->setCheckState(0, ticked == 0         ? Qt::Unchecked
                               : ticked == total ? Qt::Checked
                                                 : Qt::PartiallyChecked);
    const QString name = module->GetCategoryName(categoryKey);
    category->setText(0, total > 0 ? QStringLiteral("%1 (%2 / %3)").arg(name).arg(ticked).arg(total) : name);
    m_bUpdating = updating;
}

// Carries a user's tick between the levels: a category passes its state down to its entries, and
// an entry has its category recounted. Changes made by the code itself are stopped by m_bUpdating.
void CCheckList::on_m_pTreeWidget_itemChanged(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column);
    if (m_bUpdating || !m_bCheckable || !item)
        return;
    const int position = m_CategoryItems.indexOf(item);
    if (position >= 0) {
        // Without the flag, each entry set here would signal a change and have the category
        // recounted halfway through.
        m_bUpdating = true;
        const Qt::CheckState state = item->checkState(0);
        for (int i = 0; i < item->childCount(); ++i)
            item->child(i)->setCheckState(0, state);
        m_bUpdating = false;
        UpdateCategoryItem(m_CategoryKeys.at(position));
        return;
    }
    // A row from FillWithNames has no parent, so there is nothing to recount.
    const int parent = m_CategoryItems.indexOf(item->parent());
    if (item->parent() && parent >= 0)
        UpdateCategoryItem(m_CategoryKeys.at(parent));
}

// Sets the entries with signals ignored, then recounts each category once instead of once per
// entry. The filter is not consulted, so a selected entry changes even while hidden.
void CCheckList::SetSelectedEntriesState(bool checked)
{
    m_bUpdating = true;
    for (QTreeWidgetItem *entry : m_EntryItems) {
        if (entry->isSelected())
            entry->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    }
    m_bUpdating = false;
    for (qint64 key : m_CategoryKeys)
        UpdateCategoryItem(key);
}

void CCheckList::on_m_pCheckB_clicked()
{
    SetSelectedEntriesState(true);
}

void CCheckList::on_m_pUncheckB_clicked()
{
    SetSelectedEntriesState(false);
}

// Matches the first column only, ignoring case, and an empty text shows everything again. Category
// rows stay visible, and hiding an entry changes neither its tick nor the category's count.
void CCheckList::on_m_pFilterE_textChanged(const QString &text)
{
    for (QTreeWidgetItem *entry : m_EntryItems)
        entry->setHidden(!text.isEmpty() && !entry->text(0).contains(text, Qt::CaseInsensitive));
}

void CCheckList::on_m_pOKB_clicked()
{
    // A selectable listed in several categories counts once.
    m_Result.clear();
    // One ticked row is enough for an id listed several times. The set only answers whether an id
    // was taken, while m_Result keeps the order of the rows.
    QSet<qint64> taken;
    for (int i = 0; i < m_EntryItems.size(); ++i) {
        const QTreeWidgetItem *entry = m_EntryItems.at(i);
        const bool chosen = m_bCheckable ? entry->checkState(0) == Qt::Checked : entry->isSelected();
        if (chosen && !taken.contains(m_EntryIds.at(i))) {
            taken.insert(m_EntryIds.at(i));
            m_Result.append(m_EntryIds.at(i));
        }
    }
    // Comes last, so that m_Result is complete when the dialog reports acceptance.
    accept();
}

// Leaves m_Result as it was, so the dialog's return code is what tells a cancel from a choice.
void CCheckList::on_m_pCancelB_clicked()
{
    reject();
}
