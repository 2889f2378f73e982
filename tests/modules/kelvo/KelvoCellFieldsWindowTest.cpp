// A Kelvo run folder whose CGNS results hold a Vertex and a CellCenter
// solution, analysed in the real main window through "Analyze...",
// "Kelvo": each field is a variable at its location with the range the
// CGNS library reads, whether the folder is read as one result file or as
// a source of flow and structural zones.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "modules/kelvo/model/sources/KelvoImportBrowser.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CTextTestDir.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/io/CellFieldCgnsFiles.h"

namespace
{
namespace Cells = CellFieldCgnsFiles;

// The fixture swaps the step that asks for Kelvo's sources for one that answers with m_Folder. A
// test therefore sets m_Folder first and then runs the analysis, and no dialog has to be answered.
class KelvoCellFieldsWindowTest : public CModuleWindowFixture
{
protected:
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        // The lambda captures this fixture and reads m_Folder when it is called, not when it is
        // installed, so one installation serves every case of a test.
        m_Previous = SetKelvoImportBrowser([this](const QString &, bool, SKelvoSourceSelection &selection) {
            selection.folder = m_Folder;
            selection.caseText = selection.folder;
            return true;
        });
    }
    void TearDown() override
    {
        // Put back before the base class tears down: the installed lambda holds a pointer to this
        // fixture, which is about to end.
        SetKelvoImportBrowser(m_Previous);
        CModuleWindowFixture::TearDown();
    }

    CTextTestDir m_Dir;
    QString m_Folder;
    KelvoImportBrowser m_Previous;
};
} // namespace

TEST_F(KelvoCellFieldsWindowTest, EachFieldIsAVariableAtItsLocationWithTheRangeTheLibraryReads)
{
    struct SCase
    {
        const char *name;
        std::vector<CCgnsWriter::SZone> zones;
    };
    const SCase cases[] = {
        {"one result file, CellCenter first with Rind",
         {Cells::WithFields(Cells::Hexahedra(3, 0.0, "Box"), true, 0.0, {1, 0}, {0, 2})}},
        {"a source of flow and structural zones",
         {Cells::WithFields(Cells::Tetrahedra(2, "Box"), false),
          CUnstructuredCgnsWriter::PointZone("STRUCT_Wing", {{0, 0, 0}, {1, 1, 1}})}},
    };
    int n = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, run1 and then run2, so the file of one case cannot be
        // picked up by the next.
        m_Folder = m_Dir.MakeFolder(QStringLiteral("run%1").arg(++n));
        ASSERT_FALSE(m_Folder.isEmpty());
        const QString path = m_Folder + "/wing.cgns";
        ASSERT_TRUE(CCgnsWriter::Write(path, {CCgnsWriter::MakeBase(c.zones)}));
        std::vector<Cells::SLibraryField> read;
        QString error;
        ASSERT_TRUE(Cells::LibraryFields(path, read, error)) << qPrintable(error);
        // Without this count an empty list would skip the loop below and the test would pass
        // having compared nothing.
        ASSERT_EQ(read.size(), 4u);

        CScriptedPromptService prompts;
        auto *analysed = dynamic_cast<CKelvoSimulation *>(AnalyzeThrough("Kelvo"));
        ASSERT_NE(analysed, nullptr) << prompts.Titles().join(", ").toStdString();
        // The replaced browser answers for the folder, so any prompt recorded here is an
        // unexpected one; the titles tell which.
        EXPECT_TRUE(prompts.Prompts().isEmpty()) << prompts.Titles().join(", ").toStdString();
        const qint64 simulationId = analysed->GetSimulationId();
        const QVector<qint64> views = CSimulationManager::Instance()->GetViewIds(simulationId);
        const qint64 viewId = views.isEmpty() ? -1 : views.last();
        CVariableManager *variables = CVariableManager::Instance();
        for (const Cells::SLibraryField &field : read) {
            SCOPED_TRACE(field.name.toStdString() + " at " + std::to_string(field.location));
            // The location goes into the lookup with the name, so that a field is checked against
            // the variable at its own location.
            IVariable *variable =
                variables->FindVariable(variables->FindByName(simulationId, field.name, field.location));
            ASSERT_NE(variable, nullptr);
            const auto range = variable->GetValueRange(viewId, simulationId, -1);
            // EXPECT_DOUBLE_EQ allows four units in the last place, so a range that lost digits on
            // its way through single precision would normally fail.
            EXPECT_DOUBLE_EQ(range.first, field.min);
            EXPECT_DOUBLE_EQ(range.second, field.max);
        }
        Discard(simulationId);
    }
}
