// Frisa display files read back: the JSON and binary forms, "disp" in
// place of "viewportDisp", the mirror copies, override errors, the
// chooser's Skip and the batch simulation that writes none.
#include "modules/frisa/model/simulation/CFrisaDisplayState.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
constexpr qint64 kViewId = 1;

class CFrisaDisplayFileTest : public ::testing::Test
{
protected:
    // The BC is added before CreateSelectables, because the tests reach the wall through a
    // selectable of kViewId and need one to exist for it. "Directory" points at the temporary
    // folder, so the display files of this simulation are looked for beside those that Write
    // makes.
    void SetUp() override
    {
        m_pSimulation = CFrisaTestSimulation::Added(kViewId);
        m_pSimulation->SetString("Directory", m_Folder.path(), QString());
        m_pZone = new CZone();
        m_pZone->SetDimensions(IVector3D{4, 4, 4});
        m_pSimulation->Add(m_pZone, "wing");
        m_nWall = m_pZone->AddBC(0, 0, false);
        m_pZone->CreateSelectables(kViewId);
    }
    void TearDown() override { ResetSimulationManager(); }

    // QVector::value(0) gives null when no selectable is found, and the tests dereference the
    // result at once, so this relies on SetUp having made the patch's selectables.
    CFrisaBCSelectable *Patch() const { return m_pZone->FindBCSelectables(kViewId, m_nWall).value(0); }

    // The QFile is closed by its destructor on return, so the content is fully on disk before a
    // test hands the path to the loader.
    QString Write(const QString &name, const QByteArray &content) const
    {
        const QString path = QDir(m_Folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
    static QByteArray Json(const QJsonObject &root) { return QJsonDocument(root).toJson(); }
    SMirrorSettings Mirror() const
    {
        return CSimulationManager::Instance()->GetMirrorSettings(kViewId, m_pSimulation->GetSimulationId());
    }

    QTemporaryDir m_Folder;
    CFrisaTestSimulation *m_pSimulation = nullptr;
    CZone *m_pZone = nullptr;
    qint64 m_nWall = -1;
};

TEST_F(CFrisaDisplayFileTest, EachFormOfTheFileBringsBackTheHiddenPatch)
{
    // The patch is hidden before both exports, so the JSON object and the binary record carry the
    // same hidden state.
    Patch()->SetVisible(false, true);
    const QJsonObject viewport = m_pSimulation->ExportDisplayJson(kViewId);
    QByteArray binary;
    {
        QDataStream out(&binary, QIODevice::WriteOnly);
        // Order and types make up the binary layout: a double, the display record as a
        // length-prefixed byte array, then a second byte array that is empty here. Writing 1.0 as
        // an integer would shift what the reader finds after it.
        out << 1.0 << m_pSimulation->SaveDisplayState(kViewId) << QByteArray();
    }
    Patch()->SetVisible(true, true);
    struct Case {
        const char *name;
        QByteArray content;
    };
    // The first content starts with two line ends and two spaces, so the object's brace is not the
    // first byte and a form check on that byte alone would fail.
    const Case cases[] = {
        {"blank lines before the object", "\n\n  " + Json({{"version", 1}, {"viewportDisp", viewport}})},
        {"\"disp\" alone", Json({{"version", 1}, {"disp", viewport}})},
        {"binary", binary},
    };
    for (const Case &c : cases) {
        CScriptedPromptService prompts;
        // Shown again in each pass; otherwise the patch hidden by the previous case would satisfy
        // the check below even if this load did nothing.
        Patch()->SetVisible(true, true);
        const QString path = Write("view.disp", c.content);
        EXPECT_TRUE(m_pSimulation->LoadDisplayFile(path, kViewId)) << c.name;
        EXPECT_FALSE(Patch()->IsVisible(false)) << c.name;
        EXPECT_TRUE(prompts.Prompts().isEmpty()) << c.name;
        EXPECT_EQ(m_pSimulation->GetDisplayFile(), path) << c.name;
    }
}

TEST_F(CFrisaDisplayFileTest, OverridesSetTheMirrorsAndTheirErrorsAreShownWhileLoadingGoesOn)
{
    const QJsonObject viewport = m_pSimulation->ExportDisplayJson(kViewId);
    CScriptedPromptService prompts;
    // One valid override and one unknown key share a file: the load still succeeds, the valid key
    // takes effect and the unknown one leads to a single error prompt.
    const QString mirrored =
        Write("mirrored.disp", Json({{"version", 1},
                                     {"userCustomSettings", QJsonObject{{"mirror.Y", true}, {"no.such.key", 3}}},
                                     {"viewportDisp", viewport}}));
    ASSERT_TRUE(m_pSimulation->LoadDisplayFile(mirrored, kViewId));
    EXPECT_EQ(prompts.Titles(), QStringList{"Display Override Errors"});
    EXPECT_TRUE(Mirror().mirrorY);

    // No overrides at all: the copies are switched off.
    const QString plain = Write("plain.disp", Json({{"version", 1}, {"viewportDisp", viewport}}));
    // This load has to follow the mirrored one. Only because mirrorY was just true does false show
    // that a file without overrides resets it.
    ASSERT_TRUE(m_pSimulation->LoadDisplayFile(plain, kViewId));
    EXPECT_FALSE(Mirror().mirrorY);
}

TEST_F(CFrisaDisplayFileTest, SkippingTheChoiceChangesNothingAndABatchSimulationWritesNone)
{
    Patch()->SetVisible(false, true);
    // The file is exported while the patch is hidden and the patch is then shown again, so a patch
    // still visible after the chooser proves that the file was not applied.
    Write("2026-01-01~00:00:00~analyze.disp",
          Json({{"version", 1}, {"viewportDisp", m_pSimulation->ExportDisplayJson(kViewId)}}));
    Patch()->SetVisible(true, true);
    {
        CScriptedPromptService prompts;
        // An invalid QVariant is the scripted answer for Skip. The chooser must then return false
        // and leave the display file name empty.
        prompts.Answer(QVariant());
        EXPECT_FALSE(m_pSimulation->ChooseDisplayFile(kViewId));
        ASSERT_EQ(prompts.Titles(), QStringList{"Select Display File"});
        EXPECT_TRUE(Patch()->IsVisible(false));
        EXPECT_TRUE(m_pSimulation->GetDisplayFile().isEmpty());
    }
    m_pSimulation->SetBatchFlag(1);
    EXPECT_FALSE(m_pSimulation->SaveDisplayFile(kViewId));
    // The single entry is the file written at the start of this test, so a count of 1 means that
    // the batch save added nothing.
    EXPECT_EQ(QDir(m_Folder.path()).entryList({"*.disp"}, QDir::Files).size(), 1);
}
} // namespace
