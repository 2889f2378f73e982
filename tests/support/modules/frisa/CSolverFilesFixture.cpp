/*
 * Adds steps for the dock's file tables and the output data type dialog to the solver dock
 * fixture. SetUp runs the dock's set-up, registers the Frisa module afresh and refreshes the dock;
 * TearDown takes down the dock fixture first and the registry's module last. Table steps find
 * their table by object name. Of the two WithTypeDialog forms, the one taking a boundary type
 * builds a step and hands it to the other.
 */
#include "support/modules/frisa/CSolverFilesFixture.h"

#include "core/modules/CModuleRegistry.h"
#include "core/simulation/SolverPackEntries.h"
#include "gui/widgets/CTableWidget.h"
#include "modules/frisa/CFrisaModule.h"
#include "modules/frisa/dialogs/COutputDataTypeDialog.h"
#include "support/gui/TModalDialogDriver.h"

#include <QComboBox>
#include <QIcon>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

void CSolverFilesFixture::SetUp()
{
    CSolverDockFixture::SetUp();
    // The registry's module gets its category icons with its interface,
    // whose actions the test's window holds.
    UnregisterModules(GetModuleRegistry());
    RegisterModules(GetModuleRegistry(), {&CFrisaModule::Create});
    InitializeModules(GetModuleRegistry());
    // The base SetUp showed the dock before the module was registered, so its content is read
    // again now that the registry holds the module.
    Refresh();
}

void CSolverFilesFixture::TearDown()
{
    CSolverDockFixture::TearDown();
    // Its actions go with the test's window; later tests make their own.
    UnregisterModules(GetModuleRegistry());
}

QStringList CSolverFilesFixture::Rows(const char *table) const
{
    const auto *widget = Child<QTableWidget>(QLatin1String(table));
    QStringList rows;
    if (!widget)
        return {QStringLiteral("<no table %1>").arg(QLatin1String(table))};
    for (int row = 0; row < widget->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < widget->columnCount(); ++column) {
            const QTableWidgetItem *item = widget->item(row, column);
            cells.append(item ? item->text() : QStringLiteral("<none>"));
        }
        rows.append(cells.join(QStringLiteral(" | ")));
    }
    return rows;
}

QIcon CSolverFilesFixture::Icon(const char *table, int row, int column) const
{
    const QTableWidgetItem *item = Child<QTableWidget>(QLatin1String(table))->item(row, column);
    // The null icon returned for a cell without an item matches nothing in SameIcon, not even
    // another null icon.
    return item ? item->icon() : QIcon();
}

void CSolverFilesFixture::SelectRows(const char *table, const QVector<int> &rows, bool allColumns) const
{
    auto *widget = Child<QTableWidget>(QLatin1String(table));
    widget->clearSelection();
    QItemSelectionModel *selection = widget->selectionModel();
    for (int row : rows) {
        const int columns = allColumns ? widget->columnCount() : 1;
        // Select without a clearing flag adds to the selection, so rows 0 and 2 end up selected
        // together. Without allColumns just column 0 of each row is taken.
        for (int column = 0; column < columns; ++column)
            selection->select(widget->model()->index(row, column), QItemSelectionModel::Select);
    }
}

void CSolverFilesFixture::PressDelete(const char *table) const
{
    auto *widget = Child<QTableWidget>(QLatin1String(table));
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Delete);
}

void CSolverFilesFixture::Rename(const char *table, int row, const QString &text) const
{
    // Setting the item's text makes the table emit itemChanged, as a finished edit in the cell
    // does, so the dock's handlers see a rename without an editor being opened.
    if (QTableWidgetItem *item = Child<QTableWidget>(QLatin1String(table))->item(row, 0))
        item->setText(text);
    else
        ADD_FAILURE() << "no row " << row << " in " << table;
}

void CSolverFilesFixture::SelectFile(const char *table, int row) const
{
    Child<QTableWidget>(QLatin1String(table))->setCurrentCell(row, 0);
}

bool CSolverFilesFixture::WithTypeDialog(const std::function<void()> &action, const QString &boundaryType,
                                         bool accept) const
{
    return WithTypeDialog(action, [&](COutputDataTypeDialog *dialog) {
        // An empty type leaves the dialog's scope as it opened. A caption the list lacks gives
        // index -1, which leaves the combo box with no entry chosen.
        if (!boundaryType.isEmpty()) {
            dialog->findChild<QRadioButton *>("m_pBCCB")->click();
            auto *types = dialog->findChild<QComboBox *>("m_pBCTypeCB");
            types->setCurrentIndex(types->findText(boundaryType));
        }
        dialog->findChild<QPushButton *>(accept ? "m_pOKB" : "m_pCancelB")->click();
    });
}

bool CSolverFilesFixture::WithTypeDialog(const std::function<void()> &action,
                                         const std::function<void(COutputDataTypeDialog *)> &step) const
{
    // The driver has to exist before the action runs, since a modal dialog holds up the action
    // until it is closed. The step therefore has to close the dialog itself.
    TModalDialogDriver<COutputDataTypeDialog> driver(step);
    action();
    return driver.Driven();
}

int CSolverFilesFixture::UndoCount() const
{
    return int(m_pSimulation->GetUndoCount());
}

qint64 CSolverFilesFixture::OutputId(int position) const
{
    return GetOutputId(Solver(), position);
}

bool SameIcon(const QIcon &a, const QIcon &b)
{
    // QIcon has no comparison of its own, so both icons are compared as 16 by 16 images. The null
    // check keeps two empty icons from passing as the same.
    const QImage image = a.pixmap(16, 16).toImage();
    return !image.isNull() && image == b.pixmap(16, 16).toImage();
}
