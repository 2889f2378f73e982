// A Kelvo run read back in the real window: "Start Run..." (the run dialog's
// Start pressed) runs the stand-in solver, which leaves two frames and an
// echo file in its plot folder; "Analyze..." then "Kelvo" opens the import
// browser there, which lists the frame family beside the preselected solver
// case; opening the family gives the blocks and a structural points item
// whose points move on screen when the time dock steps to frame 2.
#include "support/gui/CModuleWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "gui/playback/CTimeDock.h"
#include "modules/kelvo/dialogs/CKelvoCgnsImportDialog.h"
#include "modules/kelvo/dialogs/CKelvoRunDialog.h"
#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CTextTestDir.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace
{
using Writer = CUnstructuredCgnsWriter;

class KelvoRunImportWindowTest : public CModuleWindowFixture
{
protected:
    void SetUp() override
    {
        CModuleWindowFixture::SetUp();
        // SetOpener is static, so the replacement outlives this object; the opener it returns is
        // kept for TearDown to put back.
        m_PreviousOpener = CKelvoRunDialog::SetOpener([](CKelvoRunDialog &dialog) {
            dialog.findChild<QPushButton *>("m_pStartB")->click();
            return dialog.result() == QDialog::Accepted;
        });
    }
    void TearDown() override
    {
        CKelvoRunDialog::SetOpener(m_PreviousOpener);
        CModuleWindowFixture::TearDown();
    }

    // What the user does in the import browser once it shows: types the
    // folder, notes the rows, picks the family and presses Open.
    void DriveImportBrowser(const QString &folder)
    {
        // The window owns the timer, so it goes with the window if the dialog never shows.
        auto *timer = new QTimer(m_Window.get());
        timer->setInterval(20);
        // The folder is captured by value because the first tick comes after this method has
        // returned.
        QObject::connect(timer, &QTimer::timeout, timer, [this, timer, folder] {
            auto *dialog = qobject_cast<CKelvoCgnsImportDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            // Stopped before anything is pressed, so that events handled during the clicks cannot
            // start a second pass. The timer is the sender of this very call, hence deleteLater.
            timer->stop();
            timer->deleteLater();
            auto *field = dialog->findChild<QLineEdit *>("sourceDirectory");
            auto *rows = dialog->findChild<QTreeWidget *>("sourceFamilies");
            field->setText(folder);
            // setText alone does not emit returnPressed or editingFinished; the key press commits
            // the folder as typing would.
            QTest::keyClick(field, Qt::Key_Return);
            for (int n = 0; n < rows->topLevelItemCount(); ++n)
                m_BrowserRows.append(rows->topLevelItem(n)->text(0) + " | " + rows->topLevelItem(n)->text(1) + " | " +
                                     rows->topLevelItem(n)->text(2));
            // Read before setCurrentItem below replaces the browser's own choice.
            if (rows->currentItem())
                m_PreselectedRow = rows->currentItem()->text(0);
            const QList<QTreeWidgetItem *> family = rows->findItems("flow<N>.cgns", Qt::MatchExactly);
            // With no match or several, the dialog is rejected so that the modal call returns and
            // the row comparison fails, instead of the test hanging.
            if (family.size() != 1) {
                dialog->reject();
                return;
            }
            rows->setCurrentItem(family.first());
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                if (button->text().remove('&') == "Open" && button->isEnabled())
                    button->click();
            }
            // Reached with the dialog still open when "Open" was disabled or did not close it.
            if (dialog->isVisible())
                dialog->reject();
        });
        timer->start();
    }

    CTextTestDir m_Dir;
    CKelvoRunDialog::Opener m_PreviousOpener;
    QStringList m_BrowserRows;
    QString m_PreselectedRow;
};

TEST_F(KelvoRunImportWindowTest, ARunsFramesAreOpenedThroughTheBrowserAndItsStructuralPointsMoveWithTheTime)
{
    ASSERT_FALSE(m_Dir.MakeFolder("out").isEmpty());
    for (int frame = 1; frame <= 2; ++frame) {
        // Frame 2 lifts each structural point by 3 in y, for example from 0.2 to 3.2. The wing
        // zone is written alike in both frames, so the points account for a change in the picture.
        const double shift = frame == 1 ? 0.0 : 3.0;
        ASSERT_TRUE(Writer::WriteZones(
            m_Dir.Path(QString("out/flow%1.cgns").arg(frame)),
            {Writer::WithField(Writer::FlowZone("wing", {"Wall", "far"}), "Pressure", 2),
             Writer::PointZone("STRUCT_Wing_L",
                               {{0.2, 0.2 + shift, 0.5}, {0.8, 0.2 + shift, 0.5}, {0.5, 0.8 + shift, 0.5}})}));
    }
    ASSERT_FALSE(m_Dir.Write("out/x.echo", "").isEmpty());
    const QString run = m_Dir.MakeFolder("run");
    ASSERT_FALSE(m_Dir.MakeFolder("run/plot").isEmpty());
    // The doubled backslash keeps "\n" as two characters, since a real line break would split the
    // step in two.
    const QStringList steps = {"need:inputfile", "copy:" + m_Dir.Path("out/flow*.cgns"),
                               "copy:" + m_Dir.Path("out/x.echo"), "out:done\\n", "exit:0"};
    ASSERT_FALSE(m_Dir.Write("run/standin.steps", steps.join('\n').toUtf8() + "\n").isEmpty());

    CScriptedPromptService prompts;
    ISimulation *setup = NewSimulation("Kelvo");
    ASSERT_NE(setup, nullptr);
    setup->SetString("Run.WorkingDirectory", run, QString());
    setup->SetString("Run.SolverPath", MORVA_TEST_SOURCE_DIR "/support/remote/standin_solver.sh", QString());
    QAction *start = ShownMenuAction("Start Run...");
    ASSERT_NE(start, nullptr);
    start->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !setup->HasProcess(); }));
    ASSERT_TRUE(QFileInfo::exists(run + "/plot/flow2.cgns") && QFileInfo::exists(run + "/plot/x.echo"));

    // The family as a moving grid? No.
    prompts.Answer(int(QMessageBox::No));
    DriveImportBrowser(run + "/plot");
    QAction *analyze = FindToolButtonEntry(*m_Window, "Analyze...", "Kelvo");
    ASSERT_NE(analyze, nullptr);
    analyze->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_BrowserRows, (QStringList{"Kelvo case: x.echo |  | ", "flow<N>.cgns | 2 | 1 ... 2"}));
    EXPECT_EQ(m_PreselectedRow, "Kelvo case: x.echo");

    ISimulation *analysed = ActiveSimulation();
    ASSERT_NE(analysed, nullptr);
    ASSERT_NE(analysed, setup);
    EXPECT_FALSE(analysed->GetItemList(CKelvoSimulation::BlockItemType).isEmpty());
    const QVector<CItem *> structural = analysed->GetItemList(CAeroPointsItem::kItemType);
    ASSERT_EQ(structural.size(), 1);
    // The zone's three points, counted once and not once per frame.
    EXPECT_EQ(structural.first()->GetNodeCount(), 3);

    auto *time = m_Window->findChild<CTimeDock *>();
    ASSERT_NE(time, nullptr);
    // Taken before the step forward, as the picture of frame 1 to compare with.
    const QImage before = SceneImage();
    time->m_pForwardB->click();
    QCoreApplication::processEvents();
    EXPECT_GT(ChangedPixels(before, SceneImage()), 0);
}
} // namespace
