/*
 * Decides which variables a tree lists, into which group each one sorts, and builds the separator
 * rows and warning icons that go with them. ListedVariables is the one source of the list:
 * FindListedVariable walks the same list in the same order, so a typed name finds the variable
 * that a search through the tree's rows would find first.
 */
#include "gui/variables/VariableTreeRows.h"

#include "core/preferences/CPreferences.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/CVariableSimulations.h"
#include "data/variables/IVariable.h"
#include "gui/variables/CVariableTreeItem.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTreeWidget>

#include <algorithm>

namespace {

const char *const WarningPicture = ":/Icons/warning.png";

} // namespace

// The first match wins, so the order matters: a file variable named "gamma" is in group 0, not 1,
// and a user formula of that name is in group 1, not 4.
int VariableGroup(const IVariable *variable)
{
    if (!variable)
        return 2;
    if (variable->IsPrimary())
        return 0;
    if (variable->IsGradientVariable())
        return 3;
    static const QStringList constants{QStringLiteral("Pinf"), QStringLiteral("Rhoinf"), QStringLiteral("Vinf"),
                                       QStringLiteral("gamma"), QStringLiteral("Rgas")};
    // The names are compared with their case, so "Gamma" is not taken for the constant.
    if (constants.contains(variable->GetName()))
        return 1;
    if (variable->IsExpressionVariable() && variable->IsUserDefined())
        return 4;
    return 2;
}

QVector<SListedVariable> ListedVariables(qint64 simulationId, qint32 valueKindFilter)
{
    QVector<SListedVariable> listed;
    const CVariableManager *registry = CVariableManager::Instance();
    CVariableSimulations simulationsOf;
    // The first pass collects the simulation's own variables and the second, with -1, those that
    // belong to no single one. This order puts a variable of the simulation ahead of a compared
    // one with the same name.
    for (const qint64 pass : {simulationId, qint64(-1)}) {
        for (const qint64 id : registry->CollectSimulationVariables(pass, false)) {
            const IVariable *variable = registry->FindVariable(id);
            if (!variable || !variable->IsListed())
                continue;
            if (valueKindFilter != -1 && variable->GetValueKind() != valueKindFilter)
                continue;
            if (pass == -1) {
                const QVector<qint64> &simulations = simulationsOf.Of(*variable);
                // A variable tied to no simulation at all passes; one tied to some is dropped
                // unless this simulation is among them.
                if (!simulations.isEmpty() && !simulations.contains(simulationId))
                    continue;
            }
            listed.append(SListedVariable{variable, pass == -1});
        }
    }
    return listed;
}

bool NamesVariable(const QString &typed, const QString &name)
{
    return name.toUpper() == typed.toUpper();
}

qint64 FindListedVariable(qint64 simulationId, qint32 valueKindFilter, const QString &typed)
{
    for (const SListedVariable &listed : ListedVariables(simulationId, valueKindFilter)) {
        if (NamesVariable(typed, listed.variable->GetName()))
            return listed.variable->GetId();
    }
    return -1;
}

CVariableTreeItem *CreateGroupSeparator(int group)
{
    auto *separator = new CVariableTreeItem(group);
    // Enabled but not selectable, so a separator cannot be picked as a variable.
    separator->setFlags(Qt::ItemIsEnabled);
    separator->setData(0, CVariableTreeItem::SeparatorRole, true);
    separator->setText(0, QStringLiteral("------"));
    separator->setText(1, QString());
    const QBrush gray(Qt::gray, Qt::SolidPattern);
    separator->setForeground(0, gray);
    separator->setForeground(1, gray);
    CPreferences::Instance().ApplyFontIncreaseToTreeItem(separator, false);
    return separator;
}

void AddGroupSeparators(QTreeWidget *tree, QTreeWidgetItem *section, const QSet<int> &groups)
{
    // min_element on an empty set returns the end, which must not be read.
    if (groups.isEmpty())
        return;
    // The lowest group stands at the top and needs no line above it: groups 1, 2 and 4 get
    // separators for 2 and 4. Where a separator is added does not matter, as sorting moves it to
    // the head of its group.
    const int lowest = *std::min_element(groups.begin(), groups.end());
    for (int group : groups) {
        if (group == lowest)
            continue;
        CVariableTreeItem *separator = CreateGroupSeparator(group);
        if (section)
            section->addChild(separator);
        else
            tree->addTopLevelItem(separator);
    }
}

QIcon WarningBadgeIcon(const QIcon &icon)
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the icon is drawn over it.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is turned into a pixmap.
        QPainter painter(&image);
        painter.drawPixmap(0, 0, icon.pixmap(16, 16));
        painter.drawPixmap(6, 6, QIcon(QString::fromLatin1(WarningPicture)).pixmap(10, 10));
    }
    return QIcon(QPixmap::fromImage(image));
}

QIcon WarningIcon()
{
    return QIcon(QString::fromLatin1(WarningPicture));
}
