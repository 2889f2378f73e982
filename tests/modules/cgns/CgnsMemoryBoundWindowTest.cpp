// "Analyze..." > "CGNS" in the real window on files of a few kilobytes whose
// zone takes gigabytes, under an address-space limit that leaves less: each
// is refused in the gesture's one box, which says what the zone asks for
// and what the limit leaves, and no simulation is made.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "support/CResourceLimit.h"
#include "support/io/CAddressSpaceLimitedChild.h"
#include "support/io/CLargeDeclaredCgnsFiles.h"

namespace
{
class CgnsMemoryBoundWindowTest : public CCgnsAnalyzeWindowFixture
{
};
} // namespace

TEST_F(CgnsMemoryBoundWindowTest, ZonesOfGigabytesAreRefusedNamingWhatTheAddressSpaceLimitLeaves)
{
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space of this build cannot bound a read";
    int n = 0;
    for (const CLargeDeclaredCgnsFiles::SRefused &c : CLargeDeclaredCgnsFiles::Refused()) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("large%1").arg(++n));
        ASSERT_TRUE(c.write(folder + "/large.cgns"));
        CScriptedPromptService prompts;
        {
            const CResourceLimit limit(RLIMIT_AS, rlim_t(CAddressSpaceLimitedChild::CurrentBytes() + c.room));
            ASSERT_TRUE(limit.IsActive());
            EXPECT_EQ(Analyze(folder, prompts), nullptr);
        }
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
