// "Analyze..." > "CGNS" in the real window on files of a few kilobytes whose
// zone takes gigabytes, in a process of its own whose address space may grow
// by less: each is refused in the gesture's one box, which says what the
// zone's whole load asks for and what the limit leaves, before any of it is
// allocated (the process's resident memory hardly grows), and no simulation
// is made.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "support/CAddressSpaceRoom.h"
#include "support/RunThisTestAgain.h"
#include "support/io/CAddressSpaceLimitedChild.h"
#include "support/io/CLargeDeclaredCgnsFiles.h"

namespace
{
class CgnsMemoryBoundWindowTest : public CCgnsAnalyzeWindowFixture
{
};
} // namespace

// Among them the 23 KB file of 2^26 hexahedra whose connectivity was never
// written, where the address space may grow by 2.5 GiB: its cell table
// (1.5 GiB) and its connectivity as read (2 GiB) would each fit.
TEST_F(CgnsMemoryBoundWindowTest, ZonesOfGigabytesAreRefusedWholeBeforeAnyOfThemIsResident)
{
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space of this build cannot bound a read";
    if (RanThisTestAgainAlone("MORVA_TEST_OWN_PROCESS"))
        return;
    int n = 0;
    for (const CLargeDeclaredCgnsFiles::SRefused &c : CLargeDeclaredCgnsFiles::Refused()) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("large%1").arg(++n));
        ASSERT_TRUE(c.write(folder + "/large.cgns"));
        EXPECT_LT(QFileInfo(folder + "/large.cgns").size(), 64 << 10);
        CScriptedPromptService prompts;
        qint64 added = -1;
        {
            const CAddressSpaceRoom room(c.room);
            ASSERT_TRUE(room.IsActive());
            EXPECT_EQ(Analyze(folder, prompts), nullptr);
            added = room.AddedResidentPeak();
        }
        EXPECT_LT(added, qint64(64) << 20);
        const QStringList boxes = Boxes(prompts);
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes.first().startsWith(
            "critical CGNS: Could not read 'large.cgns' - zone 'Box' cannot be read: "))
            << boxes.first().toStdString();
        EXPECT_TRUE(boxes.first().contains(c.reason)) << boxes.first().toStdString();
        EXPECT_TRUE(boxes.first().contains("this process's address-space limit (ulimit -v) leaves"))
            << boxes.first().toStdString();
        EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_View->m_nViewId).isEmpty());
    }
    m_View->makeCurrent();
}
