// "Analyze...", "Tarno" on a folder whose CGNS file keeps a field in a form
// the program does not read (another file, a virtual data set): the grid is
// analysed, the field is left out and named once in an "Analyze" warning.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/ISimulation.h"
#include "data/variables/CVariableManager.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CHostileCgnsStorage.h"
#include "support/io/CTextTestDir.h"

#include <QCoreApplication>

namespace
{
class TarnoAnalyzeFieldsWindowTest : public CModuleWindowFixture
{
protected:
    CTextTestDir m_Dir;
};

TEST_F(TarnoAnalyzeFieldsWindowTest, AFieldStoredInAFormNotReadIsNamedOnceAndLeftOut)
{
    int n = 0;
    for (const CDamagedCgnsZones::SDamaged &c : CHostileCgnsStorage::Fields()) {
        // Tarno reads unstructured zones.
        if (QString::fromLatin1(c.name).contains("structured"))
            continue;
        SCOPED_TRACE(c.name);
        const QString run = m_Dir.MakeFolder(QStringLiteral("run%1").arg(++n));
        ASSERT_TRUE(c.write(run + "/box.cgns"));
        CScriptedPromptService prompts;
        prompts.Answer(run);
        ISimulation *analysed = AnalyzeThrough("Tarno");
        ASSERT_NE(analysed, nullptr) << prompts.Titles().join('\n').toStdString();
        QCoreApplication::processEvents();
        EXPECT_FALSE(analysed->GetItemList(CKelvoSimulation::BlockItemType).isEmpty());
        QStringList boxes;
        for (const CScriptedPromptService::SPrompt &prompt : prompts.Prompts()) {
            if (prompt.kind != "directory")
                boxes.append(prompt.kind + " " + prompt.title + ": " + prompt.text);
        }
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes.first().startsWith("warning Analyze: These fields are not read:\n"))
            << qPrintable(boxes.first());
        EXPECT_EQ(boxes.first().count(c.reason), 1) << qPrintable(boxes.first());
        EXPECT_EQ(CVariableManager::Instance()->FindByName(analysed->GetSimulationId(), "Pressure", 1), -1);
    }
}
} // namespace
