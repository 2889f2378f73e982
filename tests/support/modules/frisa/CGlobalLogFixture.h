#pragma once

#include "support/gui/CScriptedPromptService.h"
#include "support/io/CFrisaRunWriter.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A Frisa simulation in a view with a temporary run directory, scripted
// prompts and the global log a test writes there.
class CGlobalLogFixture : public ::testing::Test
{
protected:
    static constexpr qint64 kViewId = 1;

    void SetUp() override;
    void TearDown() override;

    QString Path(const QString &name) const { return m_Folder.filePath(name); }
    // Writes the run as "global.log" and reads it into the simulation.
    bool ReadRun(const CFrisaRunWriter &run);
    // A zone known to the log by the name, of the node dimensions; its id.
    qint64 AddZone(const QString &name, const IVector3D &dims);
    // The simulation's items of the type, in item-list order.
    template <typename Item> QVector<Item *> Items() const
    {
        QVector<Item *> items;
        for (CItem *item : m_pSimulation->GetItemList(Item::kItemType))
            items.append(static_cast<Item *>(item));
        return items;
    }

    QTemporaryDir m_Folder;
    CScriptedPromptService m_Prompts;
    CFrisaTestSimulation *m_pSimulation = nullptr;
};
