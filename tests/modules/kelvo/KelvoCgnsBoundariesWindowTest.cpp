// Grids as mesh converters write them, brought in through Kelvo's and
// Tarno's "CGNS..." in the real main window: each block's boundary
// conditions are the boundaries the file defines, by name, with the type
// the file gives where the module has it and the faces the file gives;
// what the file's conditions leave out is told in the terminal. A
// condition set on a patch in the dock reaches the input file.
#include "support/gui/CModuleWindowFixture.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/docks/CTerminalDockWidget.h"
#include "modules/kelvo/docks/CKelvoBCDataDock.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/modules/kelvo/shared/UnsBlockFaces.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace
{
// The fixture keeps the written grids in a temporary folder and offers the two steps the tests
// share: importing a grid into a new simulation and reading what the terminal says about it.
class KelvoCgnsBoundariesWindowTest : public CModuleWindowFixture
{
protected:
    // A new simulation of the module given the grid through "CGNS...".
    CKelvoSimulation *Import(const QString &module, const QString &grid, CScriptedPromptService &prompts)
    {
        auto *simulation = dynamic_cast<CKelvoSimulation *>(NewSimulation(module));
        QAction *import = ShownMenuAction("CGNS...");
        // EXPECT is used because gtest's ASSERT macros need a function returning void. The null
        // returned below lets the caller stop with an ASSERT of its own.
        EXPECT_TRUE(simulation && import);
        if (!simulation || !import)
            return nullptr;
        // The answer is queued before the trigger, because the file dialog asks for it while
        // trigger() is still running.
        prompts.Answer(grid);
        import->trigger();
        // Events the import posted are handled here, before the caller looks at blocks or terminal
        // text.
        QCoreApplication::processEvents();
        return simulation;
    }

    QString Terminal() const
    {
        // Without a terminal dock the text is empty, and a check that expects a message then
        // fails.
        auto *terminal = dynamic_cast<CTerminalDockWidget *>(m_Window->GetCommonDock(CommonDock_e::Terminal));
        return terminal ? terminal->m_pTextBox->toPlainText() : QString();
    }

    QTemporaryDir m_Root;
};
} // namespace

TEST_F(KelvoCgnsBoundariesWindowTest, EachImportMakesTheBoundariesTheFileDefines)
{
    ASSERT_TRUE(m_Root.isValid());
    int n = 0;
    for (const CForeignCgnsFiles::SConverted &c : CForeignCgnsFiles::Converted()) {
        // The messages checked below contain the grid's path, so a file name of its own for each
        // case keeps a message about one grid from matching another.
        const QString grid = QDir(m_Root.path()).filePath(QString("converted%1.cgns").arg(++n));
        ASSERT_TRUE(c.write(grid));
        for (const QString module : {"Kelvo", "Tarno"}) {
            SCOPED_TRACE(QString("%1 through %2").arg(c.name, module).toStdString());
            CScriptedPromptService prompts;
            CKelvoSimulation *simulation = Import(module, grid, prompts);
            ASSERT_NE(simulation, nullptr);
            // The open dialog is the only prompt allowed; an error or question box would add a
            // second kind to the list.
            EXPECT_EQ(prompts.Kinds(), QStringList{"open"});
            const QVector<CItem *> blocks = simulation->GetItemList(CKelvoSimulation::BlockItemType);
            // Blocks and zones are compared by index below, so their counts must agree first.
            ASSERT_EQ(blocks.size(), int(c.zones.size()));
            for (int b = 0; b < blocks.size(); ++b) {
                auto *block = dynamic_cast<CUnsBlock *>(blocks[b]);
                ASSERT_NE(block, nullptr);
                // The lists are joined into one string so that a failure prints both in full. The
                // flag passed to the expectation tells Kelvo from Tarno, as the expected types
                // depend on the module.
                EXPECT_EQ(BCTypesAndFaces(*simulation, *block).join('\n').toStdString(),
                          ExpectedBCTypesAndFaces(c.zones[size_t(b)], module == "Kelvo").join('\n').toStdString());
            }
            const QString terminal = Terminal();
            // The overlap list is flat, two names to a pair, with the condition that keeps the
            // faces first. Four names A, B, C, D mean two messages: A keeps them over B, and C
            // over D. The count covers the whole terminal text, so a message beyond those pairs
            // fails here.
            EXPECT_EQ(terminal.count("name the same faces"), c.overlap.size() / 2) << terminal.toStdString();
            for (int pair = 0; pair + 1 < c.overlap.size(); pair += 2)
                EXPECT_TRUE(terminal.contains(QString("Boundary conditions %1 and %2 of %3 name the same faces; %1 "
                                                      "keeps them.")
                                                  .arg(c.overlap.at(pair), c.overlap.at(pair + 1), grid)))
                    << terminal.toStdString();
            const QString corners =
                QString("The higher-order elements of %1 are read by their corners; their mid-side nodes are not used.")
                    .arg(grid);
            // Compared with the flag rather than just expected, so the message must also be absent
            // for grids without higher-order elements read by their corners.
            EXPECT_EQ(terminal.contains(corners), c.cornersOnly) << terminal.toStdString();
            if (c.faceless.isEmpty())
                EXPECT_FALSE(terminal.contains("name no face")) << terminal.toStdString();
            else
                EXPECT_TRUE(terminal.contains(QString("Boundary conditions of %1 that name no face are left out: %2.")
                                                  .arg(grid, c.faceless.join(", "))))
                    << terminal.toStdString();
        }
    }
}

TEST_F(KelvoCgnsBoundariesWindowTest, AConditionSetOnAnUnnamedSectionsPatchReachesTheInputFile)
{
    ASSERT_TRUE(m_Root.isValid());
    // Typed sections named by side, no ZoneBC: the patches are the sections.
    const CForeignCgnsFiles::SConverted converted = CForeignCgnsFiles::Converted().front();
    const QString grid = QDir(m_Root.path()).filePath("sides.cgns");
    ASSERT_TRUE(converted.write(grid));
    CScriptedPromptService prompts;
    CKelvoSimulation *simulation = Import("Kelvo", grid, prompts);
    ASSERT_NE(simulation, nullptr);
    ASSERT_EQ(simulation->GetItemList(CKelvoSimulation::BlockItemType).size(), 1);

    // The patch double-clicked in the item panel, made a far field.
    ASSERT_TRUE(DoubleClickTreeRow(*m_Window, "WEST"));
    auto *dock = m_Window->findChild<CKelvoBCDataDock *>();
    ASSERT_NE(dock, nullptr);
    // findChild also returns hidden docks, so finding the dock does not yet show that the double
    // click opened it.
    ASSERT_TRUE(dock->isVisible());
    auto *type = dock->findChild<QComboBox *>("m_pTypeCB");
    ASSERT_NE(type, nullptr);
    // findText gives -1 for an entry that is not there, and setCurrentIndex(-1) clears the choice;
    // the type line expected in the input file would then be missing.
    type->setCurrentIndex(type->findText("Farfield"));
    QCoreApplication::processEvents();

    QAction *exportInput = ShownMenuPath(*m_Window, {"File", "Export", "Input File..."});
    ASSERT_NE(exportInput, nullptr);
    const QString path = QDir(m_Root.path()).filePath("kelvo_input");
    // Queued before the trigger for the same reason as in Import: the export asks for its path
    // while it runs.
    prompts.Answer(QStringList{path});
    exportInput->trigger();
    QCoreApplication::processEvents();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << prompts.Kinds().join(' ').toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    // The dock's "Farfield" is written as "riemann". Name and type are matched as adjacent lines,
    // so a riemann type on another patch does not satisfy the check. On failure only the last 600
    // characters are printed.
    EXPECT_TRUE(text.contains("--bc\n\t-name WEST\n\t-type riemann\n")) << text.right(600).toStdString();
}
