/*
 * Binds three lists of solver files, Output, Table and Log, to the entries of a data pack. User
 * input ends in a method that finds the affected entry and writes through the edit hook. The
 * refresh methods go the other way and fill the form with the refreshing flag raised, so that the
 * signals this causes store nothing. The form addresses entries by position, the pack's keys by
 * id, and EntryPrefix translates. An entry's parameters are two lists, names and scopes, matched
 * by position. The pack is fetched from its hook at each use and may be null.
 */
#include "modules/kelvo/shared/docks/CSolverFileLists.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/SolverPackEntries.h"
#include "foundation/pack/CDataPack.h"
#include "gui/widgets/CTableWidget.h"
#include "modules/kelvo/shared/docks/SolverFieldText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

#include <algorithm>

namespace
{
// A parameter row keeps the position of its parameter in the entry's list.
constexpr int kPositionRole = Qt::UserRole + 1;

// The enum value is the index, so the order of the names must match EList.
const char *Group(CSolverFileLists::EList list)
{
    static const char *const groups[] = {"Output", "Table", "Log"};
    return groups[list];
}

QTableWidgetItem *Cell(const QString &text)
{
    auto *cell = new QTableWidgetItem(text);
    CPreferences::Instance().ApplyFontIncreaseToTableItem(cell, false);
    return cell;
}

// The index is the entry's position in the list; the key is built from the id found there. An
// entry without a stored name reads as "NONAME".
QString EntryName(const CDataPack &pack, CSolverFileLists::EList list, qint64 index)
{
    return pack.GetString(QString("%1.%2.Name").arg(Group(list)).arg(GetEntryId(pack, Group(list), index)), "NONAME");
}

// For an Output entry with id 7 this gives "Output.7.", to which callers append the key of the
// value.
QString EntryPrefix(const CDataPack &pack, CSolverFileLists::EList list, qint64 index)
{
    return QString("%1.%2.").arg(Group(list)).arg(GetEntryId(pack, Group(list), index));
}

// Writes both lists together, since a name and its scope belong to each other only by their equal
// position.
void SetLists(CDataPack &pack, CSolverFileLists::EList list, qint64 index, const QStringList &names,
              const QVector<IVector3D> &scopes)
{
    SetEntryParameterList(pack, Group(list), index, names);
    SetEntryScopeInfoList(pack, Group(list), index, scopes);
}

// Shows the values with the refreshing flag raised.
class CGuard
{
public:
    // Remembers the former value so that a guard inside another one does not lower the flag too
    // early.
    explicit CGuard(bool &flag) : m_rFlag(flag), m_bWas(flag) { m_rFlag = true; }
    ~CGuard() { m_rFlag = m_bWas; }

private:
    bool &m_rFlag;
    bool m_bWas;
};
} // namespace

void SetUpSolverDockTables(const QVector<SSolverDockTable> &tables, IMimeDataHandler *dock, QObject *context,
                           const std::function<void(QList<QTableWidgetItem *>, qint64)> &deleter)
{
    for (const SSolverDockTable &t : tables) {
        t.table->m_nId = t.id;
        t.table->m_pDropHandler = t.drops ? dock : nullptr;
        // With context as the receiver, Qt drops the connection when that object is destroyed.
        QObject::connect(t.table, &CTableWidget::SignalDeleteItem, context, deleter);
    }
}

CSolverFileLists::CSolverFileLists(const SSolverFileListForm &form, bool &refreshing, SHooks hooks)
    : m_Form(form), m_bRefreshing(refreshing), m_Hooks(std::move(hooks))
{
    Connect();
}

// The form outlives the lists while its dock is destroyed.
CSolverFileLists::~CSolverFileLists()
{
    // The connected lambdas capture this and have no context object, so Qt would go on calling
    // them after the lists are gone.
    for (const QMetaObject::Connection &connection : m_Connections)
        QObject::disconnect(connection);
}

void CSolverFileLists::Connect()
{
    // Indexed by EList: Output 0, Table 4, Log 2. DeleteItems turns these ids back into a list, so
    // both places must change together.
    static const qint64 filesTableIds[] = {0, 4, 2};
    for (const EList list : {Output, Table, Log}) {
        CTableWidget *files = m_Form.files[list];
        m_Connections << QObject::connect(m_Form.addFile[list], &QAbstractButton::clicked,
                                          [this, list] { AddEntry(list); });
        m_Connections << QObject::connect(m_Form.removeFile[list], &QAbstractButton::clicked, [this, list, files] {
            DeleteItems(files->selectedItems(), filesTableIds[list]);
        });
        m_Connections << QObject::connect(m_Form.addParameters[list], &QAbstractButton::clicked,
                                          [this, list] { AddParameters(list); });
        m_Connections << QObject::connect(files, &QTableWidget::itemChanged,
                                          [this, list](QTableWidgetItem *item) { RenameEntry(list, item); });
        m_Connections << QObject::connect(files, &QTableWidget::itemSelectionChanged,
                                          [this, list] { FileSelectionChanged(list); });
    }
    // The default handed over here is the one RefreshFileData reads the same key with; keep the
    // two equal. Row -1, which a combo box reports when it has no current item, is not stored.
    const auto storeRow = [this](QComboBox *combo, EList list, const char *suffix, qint64 defaultValue) {
        m_Connections << QObject::connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), [=](int row) {
            if (row >= 0)
                StoreEntryInt(list, suffix, row, defaultValue);
        });
    };
    storeRow(m_Form.logWriteInterval, Log, "WriteInterval", 0);
    storeRow(m_Form.outputPositionStamp, Output, "PositionStamp", 1);
    storeRow(m_Form.tablePositionStamp, Table, "PositionStamp", 1);
    storeRow(m_Form.tableShape, Table, "Shape", 0);
    m_Connections << QObject::connect(m_Form.logWriteToTerminal, QOverload<int>::of(&QComboBox::currentIndexChanged),
                                      [this](int row) { StoreLogWriteToTerminal(row); });
    // Unlike textEdited, valueChanged also fires when a refresh sets the box, which is why
    // StoreEntryInt tests the refreshing flag.
    const auto storeInterval = [this](QSpinBox *box, EList list) {
        m_Connections << QObject::connect(box, QOverload<int>::of(&QSpinBox::valueChanged), [this, list](int value) {
            StoreEntryInt(list, "WriteInterval", value, 200);
        });
    };
    storeInterval(m_Form.outputWriteInterval, Output);
    storeInterval(m_Form.tableWriteInterval, Table);
    // Static, so that the lambdas below can use the array after Connect has returned. The order is
    // that of the form's points and of the keys in RefreshFileData.
    static const char *const pointKeys[] = {"StartingPointX", "StartingPointY", "StartingPointZ",
                                            "EndPointX",      "EndPointY",      "EndPointZ"};
    for (int axis = 0; axis < 6; ++axis) {
        m_Connections << QObject::connect(m_Form.points[axis], &QLineEdit::textEdited,
                                          [this, axis](const QString &text) { StorePoint(pointKeys[axis], text); });
    }
    m_Connections << QObject::connect(m_Form.bcName, &QLineEdit::textEdited,
                                      [this](const QString &text) { StoreBCName(text); });
}

// The position of the current entry, or -1 without a pack, without a current row, or for a row
// past the last entry. A result of 0 or more therefore also tells callers that the pack exists.
qint64 CSolverFileLists::CurrentEntry(EList list) const
{
    const CDataPack *pack = m_Hooks.pack();
    if (!pack)
        return -1;
    const int row = m_Form.files[list]->currentRow();
    return row >= 0 && row < GetEntryCount(*pack, Group(list)) ? row : -1;
}

void CSolverFileLists::RefreshFiles(EList list)
{
    CDataPack *pack = m_Hooks.pack();
    {
        // Filling the table fires itemChanged and a selection change; with the flag raised,
        // RenameEntry and FileSelectionChanged ignore them. The dependent parts are refreshed once
        // after the block instead.
        CGuard guard(m_bRefreshing);
        const qint64 count = pack ? GetEntryCount(*pack, Group(list)) : 0;
        m_Form.files[list]->setRowCount(int(count));
        // The loop body is not reached for a null pack, as count is 0 then.
        for (int row = 0; row < count; ++row)
            m_Form.files[list]->setItem(row, 0, Cell(EntryName(*pack, list, row)));
        if (count > 0)
            m_Form.files[list]->setCurrentCell(0, 0);
    }
    RefreshFileData(list);
    RefreshFileParameters(list);
    m_Form.parameters[list]->clearSelection();
}

void CSolverFileLists::RefreshFileData(EList list)
{
    const qint64 index = CurrentEntry(list);
    // Without a current entry the tab is only disabled, and its fields keep what they showed.
    m_Form.tabs[list]->setEnabled(index >= 0);
    if (index < 0)
        return;
    const CDataPack &s = *m_Hooks.pack();
    const QString entry = EntryPrefix(s, list, index);
    CGuard guard(m_bRefreshing);
    if (list == Log) {
        m_Form.logWriteInterval->setCurrentIndex(int(s.GetInt(entry + "WriteInterval", 0)));
        m_Form.logWriteToTerminal->setCurrentIndex(s.GetBool(entry + "WriteToScreen", false) ? 1 : 0);
    } else if (list == Output) {
        m_Form.outputWriteInterval->setValue(int(s.GetInt(entry + "WriteInterval", 200)));
        m_Form.outputPositionStamp->setCurrentIndex(int(s.GetInt(entry + "PositionStamp", 1)));
        m_Form.outputFileFormat->setCurrentIndex(int(s.GetInt(entry + "Type", 0)));
    } else {
        m_Form.tableWriteInterval->setValue(int(s.GetInt(entry + "WriteInterval", 200)));
        m_Form.tablePositionStamp->setCurrentIndex(int(s.GetInt(entry + "PositionStamp", 1)));
        m_Form.tableShape->setCurrentIndex(int(s.GetInt(entry + "Shape", 0)));
        m_Form.tableType->setCurrentIndex(int(s.GetInt(entry + "Type", 0)));
        // Visibility and captions depend on the type, so they are adjusted as soon as the type's
        // combo box is set.
        ApplyTableTypeRule(m_Form.tableType->currentIndex());
        static const char *const keys[] = {"StartingPointX", "StartingPointY", "StartingPointZ",
                                           "EndPointX",      "EndPointY",      "EndPointZ"};
        for (int i = 0; i < 6; ++i)
            m_Form.points[i]->setText(FieldNumber(s.GetDouble(entry + keys[i], 0.0)));
        m_Form.bcName->setText(s.GetString(entry + "BCName", QString()));
    }
}

// Rebuilds the table from the entry's two parameter lists. Rows and list positions can differ: if
// the second of three parameters no longer resolves, rows 0 and 1 stand for positions 0 and 2.
// Each cell therefore carries its position, which DeleteItems uses instead of the row.
void CSolverFileLists::RefreshFileParameters(EList list)
{
    CTableWidget *table = m_Form.parameters[list];
    const qint64 index = CurrentEntry(list);
    m_Form.tabs[list]->setEnabled(index >= 0);
    CGuard guard(m_bRefreshing);
    table->setRowCount(0);
    if (index < 0)
        return;
    const CDataPack &s = *m_Hooks.pack();
    const QStringList names = GetEntryParameterList(s, Group(list), index);
    const QVector<IVector3D> scopes = GetEntryScopeInfoList(s, Group(list), index);
    table->setRowCount(names.size());
    int row = 0;
    // Stops at the shorter list, so a name without a scope gets no row.
    for (int k = 0; k < names.size() && k < scopes.size(); ++k) {
        const IVector3D scope = scopes.at(k);
        const QString text = m_Hooks.scopeText(scope);
        if (text.isEmpty())
            continue;
        // The position among the names known for this kind of scope also finds the matching
        // description.
        const int at = m_Hooks.names(list, scope.i).indexOf(names.at(k));
        if (at < 0)
            continue;
        const QString cells[] = {text, names.at(k), m_Hooks.descriptions(list, scope.i).value(at)};
        for (int column = 0; column < 3; ++column) {
            QTableWidgetItem *cell = Cell(cells[column]);
            cell->setData(kPositionRole, k);
            if (column == 0)
                cell->setIcon(m_Hooks.scopeIcon(scope.i));
            table->setItem(row, column, cell);
        }
        ++row;
    }
    // Parameters whose scope or keyword no longer resolves get no row.
    table->setRowCount(row);
}

void CSolverFileLists::FileSelectionChanged(EList list)
{
    if (m_bRefreshing)
        return;
    // Both refreshes take the entry from the table's current row, not from the selected items.
    RefreshFileData(list);
    RefreshFileParameters(list);
    m_Form.parameters[list]->clearSelection();
}

void CSolverFileLists::AddEntry(EList list)
{
    qint64 index = -1;
    // The lambda sets index by reference, and a false result from the hook leaves the lists as
    // they are. The leading :: picks the free function over this method.
    if (!m_Hooks.edit([&](CDataPack &s) { index = ::AddEntry(s, Group(list)); }))
        return;
    RefreshFiles(list);
    // RefreshFiles has made the first row current, so the new entry is chosen afterwards. This
    // runs without the guard, and the selection change loads the entry's data.
    m_Form.files[list]->setCurrentCell(int(index), 0);
}

void CSolverFileLists::RenameEntry(EList list, QTableWidgetItem *item)
{
    CDataPack *pack = m_Hooks.pack();
    if (m_bRefreshing || !item || !pack)
        return;
    const qint64 index = item->row();
    if (index >= GetEntryCount(*pack, Group(list)))
        return;
    const QString name = EntryName(*pack, list, index);
    // An emptied name is refused and the old one put back, under the guard so that setText does
    // not bring the call back here as another rename.
    if (item->text().isEmpty()) {
        CGuard guard(m_bRefreshing);
        item->setText(name);
        return;
    }
    // The comparison uses the shown name, so entering "NONAME" for an entry without a name stores
    // nothing.
    if (item->text() == name)
        return;
    // Key and text are taken before the edit, so the lambda does not touch the table item.
    const QString key = EntryPrefix(*pack, list, index) + "Name";
    const QString text = item->text();
    m_Hooks.edit([&](CDataPack &s) { s.SetString(key, text, QString()); });
}

void CSolverFileLists::AddParameters(EList list)
{
    const qint64 index = CurrentEntry(list);
    if (index < 0)
        return;
    QStringList names;
    QVector<IVector3D> scopes;
    // The chosen names and scopes are written as the entry's complete lists, so the hook has to
    // return the parameters to keep along with the new ones.
    if (!m_Hooks.chooseParameters(list, index, names, scopes))
        return;
    m_Hooks.edit([&](CDataPack &s) { SetLists(s, list, index, names, scopes); });
    RefreshFileParameters(list);
}

// Serves the combo boxes and spin boxes alike; suffix is the last part of the key, such as
// "WriteInterval". Nothing is stored during a refresh or without a current entry.
void CSolverFileLists::StoreEntryInt(EList list, const QString &suffix, qint64 value, qint64 defaultValue)
{
    const qint64 index = CurrentEntry(list);
    if (m_bRefreshing || index < 0)
        return;
    m_Hooks.edit([&](CDataPack &s) { s.SetInt(EntryPrefix(s, list, index) + suffix, value, defaultValue); });
}

void CSolverFileLists::StoreLogWriteToTerminal(int row)
{
    const qint64 index = CurrentEntry(Log);
    if (m_bRefreshing || index < 0 || row < 0)
        return;
    // Row 1 stands for true and row 0 for false, as RefreshFileData shows it.
    m_Hooks.edit([&](CDataPack &s) { s.SetBool(EntryPrefix(s, Log, index) + "WriteToScreen", row == 1, false); });
}

void CSolverFileLists::StoreBCName(const QString &text)
{
    const qint64 index = CurrentEntry(Table);
    if (m_bRefreshing || index < 0)
        return;
    m_Hooks.edit([&](CDataPack &s) { s.SetString(EntryPrefix(s, Table, index) + "BCName", text, QString()); });
}

// An empty field is stored as 0.0 with its flag false. Typing 1.5 for StartingPointX sets that key
// to 1.5 and ExistStartingPointX to true; clearing the field sets 0.0 and false. The flag thus
// tells a typed 0 from a blank.
void CSolverFileLists::StorePoint(const QString &axisKey, const QString &text)
{
    const qint64 index = CurrentEntry(Table);
    double value = 0.0;
    if (m_bRefreshing || index < 0)
        return;
    // Text that is no number is not stored, so it cannot reach the file.
    if (!text.isEmpty() && !ReadRealFieldText(text, false, value))
        return;
    m_Hooks.edit([&](CDataPack &s) {
        const QString entry = EntryPrefix(s, Table, index);
        s.SetDouble(entry + axisKey, value, 0.0);
        s.SetBool(entry + "Exist" + axisKey, !text.isEmpty(), false);
    });
}

// Row 0 shows two points and no name, row 1 a point, a normal and the name, row 2 the name alone.
// The six fields keep their keys in each case, so with row 1 the EndPoint keys hold the normal.
void CSolverFileLists::ApplyTableTypeRule(int row)
{
    for (QLineEdit *field : m_Form.points)
        field->setVisible(row != 2);
    for (QLabel *label : m_Form.pointLabels)
        label->setVisible(row != 2);
    m_Form.pointLabels[3]->setText(row == 1 ? "Point" : "Starting Point");
    m_Form.pointLabels[4]->setText(row == 1 ? "Normal" : "End Point");
    m_Form.bcNameLabel->setVisible(row != 0);
    m_Form.bcName->setVisible(row != 0);
}

void CSolverFileLists::DeleteItems(const QList<QTableWidgetItem *> &items, qint64 tableId)
{
    if (!m_Hooks.pack() || tableId < 0 || tableId > 5)
        return;
    // Ids come in pairs per list: 0 and 1 are Output, 2 and 3 Log, 4 and 5 Table. The even id is
    // the file table, the odd one its parameter table.
    const bool files = tableId % 2 == 0;
    const EList list = tableId <= 1 ? Output : tableId <= 3 ? Log : Table;
    QVector<int> rows;
    for (QTableWidgetItem *item : items) {
        if (!item)
            continue;
        // Parameter cells give their stored position because rows skip unresolved parameters. A
        // cell without one yields -1 and is left out.
        const int row = files                                 ? item->row()
                        : item->data(kPositionRole).isValid() ? item->data(kPositionRole).toInt()
                                                              : -1;
        // Several selected cells of one row count once.
        if (row >= 0 && !rows.contains(row))
            rows.append(row);
    }
    // Sorted here and walked from the back below: with positions 1 and 3, removing 3 first leaves
    // 1 valid, while the other order would shift 3 to 2.
    std::sort(rows.begin(), rows.end());
    const qint64 current = files ? -1 : CurrentEntry(list);
    if (!files && current < 0)
        return;
    m_Hooks.edit([&](CDataPack &s) {
        if (files) {
            const qint64 count = GetEntryCount(s, Group(list));
            // The ids are collected before the first removal, because positions would no longer
            // lead to the same entries afterwards.
            QVector<qint64> ids;
            for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
                if (*it < count)
                    ids.append(GetEntryId(s, Group(list), *it));
            }
            for (qint64 id : ids)
                s.RemoveChild(QString("%1.%2").arg(Group(list)).arg(id));
            return;
        }
        QStringList names = GetEntryParameterList(s, Group(list), current);
        QVector<IVector3D> scopes = GetEntryScopeInfoList(s, Group(list), current);
        for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
            if (*it >= names.size())
                continue;
            names.removeAt(*it);
            // The scope list may be shorter than the names, so it is checked on its own.
            if (*it < scopes.size())
                scopes.removeAt(*it);
        }
        SetLists(s, list, current, names, scopes);
    });
    // A removed file changes the positions of the entries, so everything is reloaded and the first
    // remaining file becomes current; for parameters the current file stays.
    if (files)
        RefreshFiles(list);
    else
        RefreshFileParameters(list);
}
