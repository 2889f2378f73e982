// "Analyze..." > "CGNS" cancelled by the user at any point of its read: of a
// file of many fields, of many structured zones, and during the search of a
// folder for a flow solution. Whatever the read was doing then, it ends
// there, leaves nothing behind (no simulation, no tab, no variable) and is
// told as a cancel in a plain note, never as an error; a cancel given
// while a large child table is being listed ends the listing itself, that
// of a FlowSolution linked to another file's too.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "data/variables/CVariableManager.h"
#include "io/cgns/file/CHdf5ChildListing.h"
#include "support/gui/CCancelAtLook.h"
#include "support/io/LinkedFieldCgnsFiles.h"
#include "support/io/ManyFieldCgnsFiles.h"
#include "support/io/ManyFlowZoneCgnsFiles.h"
#include "support/io/ManyZoneCgnsFiles.h"

#include <QApplication>
#include <QFileInfo>

#include <hdf5.h>

#include <functional>
#include <vector>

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

class CgnsCancelFixture : public CCgnsAnalyzeWindowFixture
{
protected:
    SHeld Held() const
    {
        auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
        return {int(CSimulationManager::Instance()->GetSimulationIds().size()),
                int(CVariableManager::Instance()->GetVariables().size()), tabs ? tabs->count() : -1};
    }
};

class CgnsCancelWindowTest : public CgnsCancelFixture, public ::testing::WithParamInterface<SCancelCase>
{
};

struct SListingCase
{
    const char *name;
    // The file in the folder, whose FlowSolution `write` gives `fields`.
    const char *file;
    std::function<bool(const QString &path, qint64 fields)> write;
};

std::ostream &operator<<(std::ostream &out, const SListingCase &c)
{
    return out << c.name;
}

class CgnsListingCancelWindowTest : public CgnsCancelFixture, public ::testing::WithParamInterface<SListingCase>
{
};

// The HDF5 groups the process holds open: the ids of the nodes listed.
qint64 OpenGroups()
{
    return qint64(H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_GROUP));
}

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

TEST_P(CgnsListingCancelWindowTest, ACancelWhileAChildTableIsListedEndsTheListingAddingNothing)
{
    const SListingCase &c = GetParam();
    // A FlowSolution of many fields, listed in steps of open children.
    constexpr qint64 kFields = 12 * CHdf5ChildListing::kChildrenBetweenLooks;
    const QString folder = Folder(c.name);
    ASSERT_TRUE(c.write(folder + '/' + c.file, kFields));
    const qint64 groupsBefore = OpenGroups();

    // The first look while the solution's children are being opened: fewer
    // of them open than it has, more than one step's worth.
    qint64 listing = -1;
    {
        CScriptedPromptService prompts;
        const CReadProgress::LookHook previous = CReadProgress::SetLookHook([&](qint64 look) {
            const qint64 open = OpenGroups() - groupsBefore;
            if (listing < 0 && open > CHdf5ChildListing::kChildrenBetweenLooks && open < kFields)
                listing = look;
            return false;
        });
        ISimulation *simulation = Analyze(folder, prompts);
        CReadProgress::SetLookHook(previous);
        ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
        CSimulationManager::Instance()->DiscardSimulation(simulation->GetSimulationId());
        QCoreApplication::processEvents();
    }
    ASSERT_GT(listing, 1);

    const SHeld before = Held();
    CScriptedPromptService prompts;
    // The dialog shows at the look before, and the Cancel is clicked at that
    // look, within the listing.
    const CCancelAtLook cancel(listing - 1);
    // The listed children open when it is clicked.
    qint64 openAtClick = -1;
    CReadProgress::LookHook player;
    player = CReadProgress::SetLookHook([&](qint64 look) {
        const bool show = player(look);
        if (openAtClick < 0 && cancel.Clicked())
            openAtClick = OpenGroups() - groupsBefore;
        return show;
    });
    EXPECT_EQ(Analyze(folder, prompts), nullptr);
    CReadProgress::SetLookHook(player);
    ASSERT_TRUE(cancel.Clicked());
    EXPECT_GT(openAtClick, CHdf5ChildListing::kChildrenBetweenLooks);
    EXPECT_LT(openAtClick, kFields);
    EXPECT_EQ(Boxes(prompts).join('\n').toStdString(),
              QString("information CGNS: Reading '%1' was cancelled.").arg(c.file).toStdString());
    QCoreApplication::processEvents();
    EXPECT_TRUE(Held() == before);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(OpenGroups(), groupsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CgnsListingCancelWindowTest,
    ::testing::Values(
        SListingCase{"fields", "fields.cgns",
                     [](const QString &path, qint64 fields) { return WriteManyFields(path, false, fields); }},
        // Its FlowSolution a link to that of another file, whose fields the
        // listing walks there; the file lies outside the folder, whose every
        // CGNS file Analyze opens.
        SListingCase{"linked", "flow.cgns",
                     [](const QString &path, qint64 fields) {
                         return WriteLinkedFields(path, fields, QFileInfo(path).absolutePath() + "-store/fields.cgns");
                     }}),
    [](const ::testing::TestParamInfo<SListingCase> &info) { return std::string(info.param.name); });
