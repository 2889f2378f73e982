#pragma once

#include "modules/tarno/model/CTarnoSimulation.h"
#include "support/gui/CScriptedPromptService.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class CTarnoUnsBlock;

// A Tarno simulation registered in view 1, a folder for the files the test
// writes and a scripted prompt service that records every box.
class CTarnoScene : public ::testing::Test
{
public:
    static constexpr qint64 kViewId = 1;

protected:
    void SetUp() override;
    void TearDown() override;

    QString Path(const QString &name) const;
    // A block item named so over the grid path, with its selectables.
    CTarnoUnsBlock *AddBlock(const QString &name, const QString &gridPath);
    // The boxes shown so far as "title: text".
    QStringList Boxes() const;

    QTemporaryDir m_Folder;
    std::unique_ptr<CScriptedPromptService> m_pPrompts;
    CTarnoSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulationId = -1;
};
