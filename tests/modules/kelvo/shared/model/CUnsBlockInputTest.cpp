// The "--uns" and "--bc" sections of a block, and the export around them.
#include "modules/kelvo/shared/model/CUnsBlock.h"

#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <functional>

namespace
{
// Gives a test one block named "wing" and turns single sections of its input into strings. Tests
// set values on the block or the solver settings and compare the text that results.
class CUnsBlockInputTest : public CKelvoSourceScene
{
protected:
    void SetUp() override
    {
        // The base class must run first, as the simulation and the temporary folder used below
        // come from it.
        CKelvoSourceScene::SetUp();
        const qint64 blockId = m_pSimulation->CreateItem(CKelvoSimulation::BlockItemType, -1, false, -1, -1, 0);
        m_pBlock = dynamic_cast<CUnsBlock *>(m_pSimulation->FindItem(blockId, 0));
        ASSERT_NE(m_pBlock, nullptr);
        m_pBlock->SetName("wing", 0);
        // A grid file that is there, so that the export names it.
        ASSERT_TRUE(QDir().mkpath(Path("my grids")));
        // Opening for writing creates an empty file, and the temporary QFile closes it at the end
        // of the statement.
        ASSERT_TRUE(QFile(Path("my grids/wing.cgns")).open(QIODevice::WriteOnly));
        m_pBlock->SetGridFile(Path("my grids/wing.cgns"));
    }

public:
    // These members are public because the setters in the case table reach them through a
    // reference to this class, which a lambda inside a derived test could not do with protected
    // ones.
    QString Block() const
    {
        QString text;
        QTextStream out(&text);
        m_pBlock->WriteBlockSection(out);
        out.flush();
        return text;
    }
    QString BC(qint64 bcId) const
    {
        QString text;
        QTextStream out(&text);
        m_pBlock->WriteBCSection(bcId, out);
        out.flush();
        return text;
    }
    CKelvoSolver &Solver() { return m_pSimulation->GetSolverSettings(); }
    void SetBC(qint64 bcId, const QString &key, double value)
    {
        m_pBlock->SetDouble(QStringLiteral("BC.%1.Parameter.%2").arg(bcId).arg(key), value, CUnsBlock::kNotSet);
    }

    CUnsBlock *m_pBlock = nullptr;
};
} // namespace

TEST_F(CUnsBlockInputTest, AWallOfATurbulentFlowGivesTheExpectedSection)
{
    m_pBlock->SetGridScale(2);
    const qint64 body = m_pBlock->AddBC("body", 0, false);
    m_pBlock->SetInt(QStringLiteral("BC.%1.IsDistance").arg(body), 0, 2);
    Solver().SetInt("Physical.FlowRegime", 2, 2);
    Solver().SetInt("Turb.WallFunction", 1, 0);
    // The expected text has a placeholder for the temporary folder, which differs from run to run.
    // The rest must match to the character.
    QFile expected(QStringLiteral(MORVA_TEST_DATA_DIR "/kelvo/wing_block.inp"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(Block(), QString::fromUtf8(expected.readAll()).replace("<dir>", m_Folder.path()));
}

TEST_F(CUnsBlockInputTest, EachConditionGetsItsTypeAndParameterLines)
{
    struct Case {
        const char *name;
        qint64 type;
        qint64 subType;
        // Runs after the defaults and the subtype are in place, so a case can override the solver
        // settings as well as the condition.
        std::function<void(CUnsBlockInputTest &, qint64)> set;
        QString lines;
    };
    const std::vector<Case> cases = {
        {"a default wall of an inviscid flow", 0, 1,
         [](CUnsBlockInputTest &t, qint64) { t.Solver().SetInt("Physical.FlowRegime", 0, 2); },
         "\t-type impermeable.wall\n"},
        {"a default wall of a laminar flow", 0, 1,
         [](CUnsBlockInputTest &t, qint64) { t.Solver().SetInt("Physical.FlowRegime", 1, 2); },
         "\t-type noslip.wall\n"},
        {"a default wall of a turbulent flow", 0, 1,
         [](CUnsBlockInputTest &t, qint64) { t.Solver().SetInt("Turb.WallFunction", 2, 0); },
         "\t-type automatic.wall.function\n"},
        {"a wall switched to wall distance", 0, 3,
         [](CUnsBlockInputTest &t, qint64 id) { t.m_pBlock->SetInt(QStringLiteral("BC.%1.IsDistance").arg(id), 1, 2); },
         "\t-type noslip.wall\n\t-wall.distance\n"},
        {"a default farfield with Mach and pressure", 1, 1,
         [](CUnsBlockInputTest &t, qint64 id) {
             t.SetBC(id, "Mach", 0.8);
             t.SetBC(id, "Pressure", 101325);
             // Set but missing from the expected lines: with no FlowConditionEntry chosen, Mach
             // and pressure are the ones written.
             t.SetBC(id, "Temperature", 300);
         },
         "\t-type riemann\n\t-mach 0.8\n\t-p 101325\n"},
        {"an outlet with its mass flow", 1, 12,
         [](CUnsBlockInputTest &t, qint64 id) {
             t.SetBC(id, "MassFlowRate", 3.5);
             // Set after the mass flow yet expected before it, so the line order is the writer's
             // and not that of the calls. 0.00001 comes out as 1e-05.
             t.SetBC(id, "Pressure", 0.00001);
         },
         "\t-type outlet\n\t-p 1e-05\n\t-mass.flow 3.5 \n"},
        {"no type with an inlet subtype", 4, 13, [](CUnsBlockInputTest &, qint64) {}, "\t-type inlet\n"},
        {"velocity components of entry 3", 1, 7,
         [](CUnsBlockInputTest &t, qint64 id) {
             t.SetBC(id, "FlowConditionEntry", 3);
             t.SetBC(id, "Vx", 10);
             // Entry 3 takes the velocity components, so this Mach number gives no line, and
             // neither do the components left unset.
             t.SetBC(id, "Mach", 0.5);
         },
         "\t-type riemann.inlet\n\t-u 10\n"},
        {"the velocity of entry 1", 1, 13,
         [](CUnsBlockInputTest &t, qint64 id) {
             t.SetBC(id, "FlowConditionEntry", 1);
             // Numbers are written with six significant digits: 1234567 becomes 1.23457e+06.
             t.SetBC(id, "Velocity", 1234567);
             t.SetBC(id, "Alpha", 2);
         },
         "\t-type inlet\n\t-velocity.magnitude 1.23457e+06\n\t-alpha 2\n"},
        // Symmetry and 2D hold their keyword whatever subtype they keep.
        {"a symmetry keeping the wall-function subtype", 2, 4,
         [](CUnsBlockInputTest &t, qint64 id) { t.m_pBlock->SetInt(QStringLiteral("BC.%1.IsDistance").arg(id), 0, 2); },
         "\t-type symmetry\n"},
        {"a 2D condition keeping the outlet subtype", 3, 12,
         [](CUnsBlockInputTest &t, qint64 id) { t.SetBC(id, "MassFlowRate", 3.5); }, "\t-type 2d\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one block and one solver, so the regime, the wall function and the
        // conditions go back to a known state before a case applies its own.
        Solver().SetInt("Physical.FlowRegime", 2, 2);
        Solver().SetInt("Turb.WallFunction", 0, 0);
        m_pBlock->CDataPack::RemoveChild(QStringLiteral("BC"));
        const qint64 id = m_pBlock->AddBC("face", c.type, false);
        m_pBlock->SetInt(QStringLiteral("BC.%1.BCSubType").arg(id), c.subType, 1);
        c.set(*this, id);
        EXPECT_EQ(BC(id), "--bc\n\t-name face\n" + c.lines);
    }
}

TEST_F(CUnsBlockInputTest, ConditionsWithoutKeywordWriteNothing)
{
    // Type 4 gives a line if its subtype has a keyword, such as 13 for the inlet, but not with
    // subtype 1. Of the wall functions, 2 still has a keyword and 3 does not.
    const struct {
        const char *name;
        qint64 type;
        qint64 subType;
        qint64 wallFunction;
    } cases[] = {{"an imported boundary without type", 4, 1, 0}, {"a wall function past the list", 0, 4, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_pBlock->CDataPack::RemoveChild(QStringLiteral("BC"));
        Solver().SetInt("Turb.WallFunction", c.wallFunction, 0);
        const qint64 id = m_pBlock->AddBC("face", c.type, false);
        m_pBlock->SetInt(QStringLiteral("BC.%1.BCSubType").arg(id), c.subType, 1);
        EXPECT_TRUE(BC(id).isEmpty());
        EXPECT_EQ(m_pSimulation->InputBCsWithoutKeyword(), QStringList{"wing: face"});
    }
}

TEST_F(CUnsBlockInputTest, TheGridFileGivesFormatAndPrefix)
{
    // The last suffix decides, in capitals or small letters: cgns gives the cgns prefix, while bak
    // or no suffix gives starcd. Just that suffix is cut off, so mesh.cgns.bak keeps its .cgns.
    const struct {
        QString file;
        QString line;
    } cases[] = {{"/g/Mesh.CGNS", "\t-prefix.cgns /g/Mesh"},
                 {"/g/mesh.cgns.bak", "\t-prefix.starcd /g/mesh.cgns"},
                 {"/g/mesh", "\t-prefix.starcd /g/mesh"}};
    for (const auto &c : cases) {
        m_pBlock->SetGridFile(c.file);
        // Index 7 is the eighth line of the section, so a line added or removed before it moves
        // the one tested here.
        EXPECT_EQ(Block().split('\n').at(7), c.line) << c.file.toStdString();
    }
}

TEST_F(CUnsBlockInputTest, ARemoteRunWritesTheRemotePathAsStored)
{
    m_pSimulation->SetBool("Run.IsRemoteServer", true, false);
    // The remote name replaces the local grid file and stays relative. Its blank is written as a
    // question mark.
    m_pBlock->SetString("Grid.RemoteFileName", "grids/my wing.cgns", QString());
    EXPECT_EQ(Block().split('\n').at(7), "\t-prefix.cgns grids/my?wing");
}

TEST_F(CUnsBlockInputTest, ScaleLineOnlyForASetScale)
{
    EXPECT_FALSE(Block().contains("-scale"));
    m_pBlock->SetGridScale(0.001);
    EXPECT_TRUE(Block().contains("\t-scale 0.001 0.001 0.001\n"));
}

TEST_F(CUnsBlockInputTest, ExportNamesTheConditionsLeftOut)
{
    m_pBlock->AddBC("body", 0, false);
    // Type 4 with the subtype that AddBC gives it has no keyword. The export still succeeds
    // without this condition, and the message box lists it at its end as block and condition.
    m_pBlock->AddBC("hole", 4, false);
    const QString target = Path("kelvo_input");
    ASSERT_TRUE(m_pSimulation->ExportInputFile(target, false));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains("\t-name body\n"));
    EXPECT_FALSE(text.contains("\t-name hole\n"));
    ASSERT_FALSE(Boxes().isEmpty());
    EXPECT_TRUE(Boxes().last().startsWith("Input File: ")) << Boxes().last().toStdString();
    EXPECT_TRUE(Boxes().last().endsWith("\nwing: hole")) << Boxes().last().toStdString();
}

TEST_F(CUnsBlockInputTest, ARefusedNameWritesNothingAndNamesBlockAndCondition)
{
    // The blank in the name stops the whole file, unlike a missing keyword, which just leaves the
    // condition out. The stream must stay empty, so that no half-written input is left behind.
    m_pBlock->AddBC("in let", 1, false);
    QString text;
    QTextStream out(&text);
    EXPECT_FALSE(m_pSimulation->WriteInputFile(out));
    out.flush();
    EXPECT_TRUE(text.isEmpty());
    ASSERT_FALSE(Boxes().isEmpty());
    EXPECT_TRUE(Boxes().last().contains("block \"wing\", the boundary condition name \"in let\""))
        << Boxes().last().toStdString();
}
