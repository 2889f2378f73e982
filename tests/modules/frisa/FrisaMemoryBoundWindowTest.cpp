// "Analyze..." > "Frisa" in the real window, in a process of its own whose
// address space may grow by a little more than the run's zones take: the
// zones are asked of the memory budget at what they were measured to take
// (SFrisaTopologyCost), so that a run that fits is read, and what the
// analysis then adds is no less than that.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/log/SFrisaTopologyCost.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/CAddressSpaceRoom.h"
#include "support/RunThisTestAgain.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CFrisaRunWriter.h"
#include "support/modules/frisa/FrisaWindowSteps.h"

#include <QTemporaryDir>

namespace
{
class FrisaMemoryBoundWindowTest : public CModuleWindowFixture
{
};
} // namespace

// 3000 zones of 2 x 2 x 2 nodes with a wall BC line each, where the address
// space may grow by 160 MiB: the analysis adds some 110 MB with what it
// makes once, which a guess of 64 KB a zone (188 MiB) refused.
TEST_F(FrisaMemoryBoundWindowTest, ARunOfManySmallZonesThatFitsIsReadAndTakesNoLessThanItsEstimate)
{
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space of this build cannot bound a read";
    if (RanThisTestAgainAlone("MORVA_TEST_OWN_PROCESS"))
        return;
    constexpr int kZones = 3000;
    QTemporaryDir folder;
    CFrisaRunWriter run;
    for (int z = 0; z < kZones; ++z)
        run.Zone(QString("zone%1").arg(z), {2, 2, 2}).Line("# Kmin; i=1,2; noslip");
    ASSERT_TRUE(CFrisaRunWriter::WriteLog(folder.filePath("global.log"), {run.Run()}));
    const SFrisaTopologyCost cost{kZones, kZones, 1};
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{folder.path()});
    const CAddressSpaceRoom room(qint64(160) << 20);
    ASSERT_TRUE(room.IsActive());
    ASSERT_TRUE(TriggerEntry(FindToolButtonEntry(*m_Window, "Analyze...", "Frisa")));
    const auto *simulation = dynamic_cast<const CFrisaSimulation *>(ActiveSimulation());
    ASSERT_NE(simulation, nullptr) << prompts.Titles().join(", ").toStdString();
    EXPECT_EQ(simulation->GetItemList(CZone::kItemType).size(), kZones);
    EXPECT_EQ(prompts.Prompts().size(), 1) << prompts.Titles().join(", ").toStdString();
    EXPECT_GE(room.AddedResident(), cost.Bytes());
    EXPECT_GE(room.AddedAddressSpace(), cost.Bytes());
}
