// "Analyze..." > "CGNS" cancelled by the user at any point of its read: of a
// file of many fields, of many structured zones, and during the search of a
// folder for a flow solution. Whatever the read was doing then, it ends
// there, leaves nothing behind (no simulation, no tab, no variable) and is
// told as a cancel in a plain note, never as an error.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "data/variables/CVariableManager.h"
#include "support/gui/CCancelAtLook.h"
#include "support/io/ManyFieldCgnsFiles.h"
#include "support/io/ManyFlowZoneCgnsFiles.h"
#include "support/io/ManyZoneCgnsFiles.h"

#include <QApplication>

#include <functional>

namespace
{

struct SCancelCase
{
    const char *name;
    const char *file;
    std::function<bool(const QString &)> write;
    // What the read tells when not cancelled: a simulation shown, or the
    // refusal of the folder's search.
    bool shows;
};

std::ostream &operator<<(std::ostream &out, const SCancelCase &c)
{
    return out << c.name;
}

// What the registries hold that a gesture may add to.
struct SHeld
{
    int simulations = 0;
    int variables = 0;
    int tabs = 0;
    bool operator==(const SHeld &other) const
    {
        return simulations == other.simulations && variables == other.variables && tabs == other.tabs;
    }
};

class CgnsCancelWindowTest : public CCgnsAnalyzeWindowFixture, public ::testing::WithParamInterface<SCancelCase>
{
protected:
    SHeld Held() const
    {
        auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
        return {int(CSimulationManager::Instance()->GetSimulationIds().size()),
                int(CVariableManager::Instance()->GetVariables().size()), tabs ? tabs->count() : -1};
    }
};

} // namespace

TEST_P(CgnsCancelWindowTest, ACancelAtAnyLookEndsTheReadAddingNothingAndIsNoError)
{
    const SCancelCase &c = GetParam();
    const QString folder = Folder(c.name);
    ASSERT_TRUE(c.write(folder + '/' + c.file));
    const QString cancelled = QString("Reading '%1' was cancelled.").arg(c.file);

    // The read as it goes without a cancel, its looks counted.
    qint64 looks = 0;
    {
        CScriptedPromptService prompts;
        const CCancelAtLook counting;
        ISimulation *simulation = Analyze(folder, prompts);
        looks = counting.Looks();
        if (c.shows) {
            ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
            EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
            CSimulationManager::Instance()->DiscardSimulation(simulation->GetSimulationId());
        } else {
            EXPECT_EQ(simulation, nullptr);
            ASSERT_EQ(Boxes(prompts).size(), 1);
            EXPECT_TRUE(Boxes(prompts).first().startsWith("critical Analyze Error: Failed to analyze simulation. No fvlayout "
                                                          "files found and no CGNS files with non-empty Flow "
                                                          "Solution"))
                << Boxes(prompts).first().toStdString();
        }
        QCoreApplication::processEvents();
    }
    ASSERT_GT(looks, 2);

    const SHeld before = Held();
    // The first look, the last and two between.
    for (const qint64 look : {qint64(1), looks / 2, looks - looks / 8, looks - 1}) {
        SCOPED_TRACE(look);
        CScriptedPromptService prompts;
        const CCancelAtLook cancel(look);
        EXPECT_EQ(Analyze(folder, prompts), nullptr);
        ASSERT_TRUE(cancel.Clicked());
        EXPECT_EQ(cancel.Label(), QString("Reading '%1'...").arg(c.file));
        EXPECT_EQ(cancel.ButtonText(), "Cancel");
        EXPECT_EQ(Boxes(prompts).join('\n').toStdString(), ("information CGNS: " + cancelled).toStdString());
        QCoreApplication::processEvents();
        EXPECT_TRUE(Held() == before);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reads, CgnsCancelWindowTest,
    ::testing::Values(
        SCancelCase{"fields", "fields.cgns", [](const QString &path) { return WriteManyFields(path, false, 4000); },
                    true},
        SCancelCase{"structuredZones", "zones.cgns",
                    [](const QString &path) { return WriteManyStructuredZones(path, 300); }, true},
        SCancelCase{"folderSearch", "bare.cgns", [](const QString &path) { return WriteManyBareZones(path, 300); },
                    false}),
    [](const ::testing::TestParamInfo<SCancelCase> &info) { return std::string(info.param.name); });
