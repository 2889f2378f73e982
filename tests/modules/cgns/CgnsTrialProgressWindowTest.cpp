// The trial of an ADF file's nodes, which runs in a helper program, in the
// real main window: past a second a progress dialog shows over the window,
// which stays alive meanwhile, and its Cancel ends the helper and the read,
// noted as cancelled.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/io/CHostileCgnsLinks.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>

#include <unistd.h>

namespace
{
// The processes this one started that run the trial helper.
int TrialHelpers()
{
    int count = 0;
    const QString self = QString::number(::getpid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ..."
        const QByteArray line = stat.readAll();
        const int close = line.lastIndexOf(')');
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        if (line.contains("(morva-cgns-tria") && fields.size() > 1 && fields[1] == self.toLatin1())
            ++count;
    }
    return count;
}

class CgnsTrialProgressWindowTest : public CModuleWindowFixture
{
protected:
    QTemporaryDir m_Root;
};
} // namespace

TEST_F(CgnsTrialProgressWindowTest, ASlowTrialShowsProgressAndItsCancelEndsTheHelper)
{
    ASSERT_TRUE(m_Root.isValid());
    // Three levels of 1,000 links: seconds of walking for the helper.
    ASSERT_TRUE(CHostileCgnsLinks::WriteSlowLinks(m_Root.filePath("slow.cgns"), 3, 1000));
    // A cancelled trial tells nothing of the file: a second Analyze tries
    // it again.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{m_Root.path()});
        QString label;
        int helpers = 0;
        TModalDialogDriver<QProgressDialog> cancel([&](QProgressDialog *dialog) {
            label = dialog->labelText();
            helpers = TrialHelpers();
            QPushButton *button = dialog->findChild<QPushButton *>();
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->text(), "Cancel");
            button->click();
        });
        EXPECT_EQ(AnalyzeThrough("CGNS"), nullptr);
        EXPECT_TRUE(cancel.Driven());
        EXPECT_EQ(label, "Checking the nodes of 'slow.cgns'...");
        EXPECT_EQ(helpers, 1);
        EXPECT_EQ(TrialHelpers(), 0);
        ASSERT_EQ(prompts.Prompts().size(), 2) << prompts.Titles().join(", ").toStdString();
        EXPECT_EQ(prompts.Prompts().last().kind, "information");
        EXPECT_EQ(prompts.Prompts().last().text, "Reading 'slow.cgns' was cancelled.")
            << prompts.Prompts().last().text.toStdString();
        EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_nViewId).isEmpty());
    }
}
