/*
 * Gives the variable dialog tests simulations to attach variables to, a settings store in a
 * temporary folder, and helpers that turn a tree into a list of strings or find a row by its text.
 * SetUp redirects the store before it touches the preferences, and TearDown empties them before it
 * restores the path. A derived fixture calls both from its own overrides.
 */
#pragma once

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "support/data/VariableBuilders.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItem>

// Three open simulations, 1 "Main", 2 "Empty" and 3 "Wing", the settings
// store in a folder of the test's own and no custom variables in the
// preferences.
class VariableDialogFixture : public VariableTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Settings.isValid());
        // Affects only QSettings objects created afterwards, so it has to come before the first
        // use of the store.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_Settings.path());
        CPreferences::Instance().SetCustomVariables(SCustomVariableLists());
        // The tests address the simulations as 1, 2 and 3, which relies on this order of opening.
        for (const char *name : {"Main", "Empty", "Wing"}) {
            CTestSimulation *simulation = nullptr;
            m_Simulations.append(OpenTestSimulation(1, &simulation));
            CSimulationManager::Instance()->FindSimulation(m_Simulations.last())->SetName(name);
        }
    }
    void TearDown() override
    {
        // Done while the path still points to the temporary folder, so the user's own settings are
        // not touched.
        CPreferences::Instance().SetCustomVariables(SCustomVariableLists());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        VariableTest::TearDown();
    }

    QSettings StoredSettings() const
    {
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, "BRELIN", "MORVA");
    }

    // "text" per row, children indented by two spaces, depth first.
    static QStringList Rows(const QTreeWidget &tree)
    {
        QStringList rows;
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            AppendRows(tree.topLevelItem(i), QString(), rows);
        return rows;
    }
    // Searches children too and returns the first match, or null. The text is the bare one, "diff"
    // and not the indented "  diff" of Rows.
    static QTreeWidgetItem *FindRow(const QTreeWidget &tree, const QString &text)
    {
        const QList<QTreeWidgetItem *> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    QTemporaryDir m_Settings;
    QVector<qint64> m_Simulations;

private:
    static void AppendRows(const QTreeWidgetItem *item, const QString &indent, QStringList &rows)
    {
        rows.append(indent + item->text(0));
        for (int i = 0; i < item->childCount(); ++i)
            AppendRows(item->child(i), indent + "  ", rows);
    }
};
