// A variable the user makes on a two-block PLOT3D data set in the running
// main window: written in the expression editor, chosen in the Variables
// dialog, shown on both blocks and cut by an ISO surface; the saved
// simulation opened again brings the variable back with everything made on
// it, and a block then coloured by another variable shows that one's range.
#include "gui/mainwindow/CMainWindow.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "gui/commands/CVariableCommands.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/dialogs/CColormapDialogForm.h"
#include "gui/docks/CISOSurfaceDataDock.h"
#include "gui/variables/CExpressionDialog.h"
#include "gui/variables/CVariableDialog.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CTabWidget.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "selection/selectables/CSelectable.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CPlot3DWriter.h"
#include "support/view/CPlot3DWindowFixture.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/drawables/CDrawableManager.h"
#include "view/drawables/IDrawable.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <cmath>

namespace
{
constexpr const char *kSpeed = "sqrt(<RU>*<RU>+<RV>*<RV>+<RW>*<RW>)/<R>";

// The wing's q file with a speed that rises through the nodes of each
// block: block 1 from 1.0 by 0.02, block 2 from 1.0 by 0.05; the density
// is 1 + 0.05 n in block 1 and 2 + 0.1 n in block 2.
bool WriteSpeedQ(const QString &path)
{
    const IVector3D dims[] = {{5, 4, 3}, {3, 3, 2}};
    const double densityBase[] = {1.0, 2.0};
    const double densityStep[] = {0.05, 0.1};
    const double speedStep[] = {0.02, 0.05};
    std::vector<SPlot3DTestBlock> blocks;
    for (int b = 0; b < 2; ++b) {
        SPlot3DTestBlock block;
        block.dims = dims[b];
        block.arrays.assign(5, {});
        block.qHeader = {{0.5, 2.5, 1.0e6, 0.0}};
        const qint64 points = dims[b].i * dims[b].j * dims[b].k;
        for (qint64 n = 0; n < points; ++n) {
            const double density = densityBase[b] + densityStep[b] * double(n);
            block.arrays[0].push_back(density);
            block.arrays[1].push_back(density * (1.0 + speedStep[b] * double(n)));
            block.arrays[2].push_back(0.0);
            block.arrays[3].push_back(0.0);
            block.arrays[4].push_back(2.5);
        }
        blocks.push_back(block);
    }
    CPlot3DWriter::SOptions options;
    options.kind = CPlot3DWriter::KindQ;
    return CPlot3DWriter::WriteFile(path, options, blocks);
}

class Plot3DUserVariableWindowTest : public CPlot3DWindowFixture
{
protected:
    void SetUp() override
    {
        CPlot3DWindowFixture::SetUp();
        if (SetUpStopped())
            return;
        ASSERT_TRUE(m_Scene.WriteWing(m_Root.path()));
        ASSERT_TRUE(WriteSpeedQ(m_Scene.q));
    }

    CPlot3DSimulation *Shown() const
    {
        return dynamic_cast<CPlot3DSimulation *>(
            CSimulationManager::Instance()->FindViewSimulation(m_pView->m_nViewId));
    }
    qint64 ViewId() const { return m_pView->m_nViewId; }

    // The entry of the window's menus, else its command, that shows the caption.
    QAction *Command(const QString &text) const
    {
        QAction *action = FindWindowCommand(*m_Window, text);
        if (!action)
            ADD_FAILURE() << qPrintable(text);
        return action;
    }

    CSelectable *BlockSelectable(int index) const
    {
        CPlot3DSimulation *simulation = Shown();
        if (!simulation || simulation->GetItemList(0).size() <= index)
            return nullptr;
        return dynamic_cast<CSelectable *>(simulation->GetItemList(0).at(index)->GetMainSelectable(ViewId()));
    }

    // Block 1 alone selected.
    CSelectable *SelectFirstBlock()
    {
        CSelectable *block = BlockSelectable(0);
        if (!block)
            return nullptr;
        CSelectableManager::Instance()->SetSelection(ViewId(), block->GetSimulationId(), {block});
        return block->IsSelected() && !BlockSelectable(1)->IsSelected() ? block : nullptr;
    }

    // The one ISO surface of the simulation in the view, else null.
    CISOSurfaceSelectable *OnlyIso(qint64 simulationId) const
    {
        const QVector<ISelectable *> isos =
            CSelectableManager::Instance()->GetSelectablesByMask(ViewId(), simulationId, 4, false);
        return isos.size() == 1 ? dynamic_cast<CISOSurfaceSelectable *>(isos.first()) : nullptr;
    }

    // Rewrites the user variables a display file keeps, which it must have:
    // none takes them out; false when the file cannot be rewritten.
    static bool RewriteUserVariables(const QString &path, const QJsonArray &variables)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonObject display = root.value("viewportDisp").toObject();
        if (!display.contains("userVariables"))
            return false;
        if (variables.isEmpty())
            display.remove("userVariables");
        else
            display.insert("userVariables", variables);
        root.insert("viewportDisp", display);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(QJsonDocument(root).toJson()) > 0;
    }

    // Closes the shown simulation's tab, answering "Close".
    void CloseTab()
    {
        auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
        ASSERT_NE(tabs, nullptr);
        CScriptedPromptService closing;
        closing.Answer(1); // Close
        emit tabs->tabCloseRequested(tabs->currentIndex());
    }

    // Everything selected, "Create ISO surface" and the variable chosen with
    // the dock's variable button; the dock, null when a step failed.
    CISOSurfaceDataDock *CreateIsoOf(const QString &name)
    {
        Command("Select All")->trigger();
        QAction *createIso = ToolBarAction("Create ISO surface");
        if (!createIso)
            return nullptr;
        createIso->trigger();
        auto *dock = m_Window->findChild<CISOSurfaceDataDock *>();
        if (!dock)
            return nullptr;
        TModalDialogDriver<CVariableDialog> driver([&](CVariableDialog *dialog) {
            if (ClickVariableRow(*dialog, name))
                QTest::mouseClick(dialog->findChild<QPushButton *>("m_pOKB"), Qt::LeftButton);
        });
        QTest::mouseClick(dock->findChild<QPushButton *>("m_pVariableB"), Qt::LeftButton);
        return driver.Driven() ? dock : nullptr;
    }

    // The range the legend of the selectable draws.
    static std::pair<double, double> LegendRange(CSelectable &selectable)
    {
        CAnnotationColormap *legend = selectable.GetAnnotationColormap();
        IDrawable *drawable = legend ? CDrawableManager::Instance()->FindById(legend->GetDrawableId()) : nullptr;
        return drawable ? drawable->GetColormapRange() : std::make_pair(0.0, 0.0);
    }

    // Writes the speed in the expression editor, first without brackets as
    // a new user does: what the editor says of that is kept.
    void DriveExpressionEditor(CExpressionDialog &dialog)
    {
        dialog.show();
        QTest::keyClicks(dialog.findChild<QLineEdit *>("m_pVariableNameE"), "spd");
        auto *formula = dialog.findChild<QTextEdit *>("m_pExpressionT");
        QTest::keyClicks(formula, "sqrt(RU*RU+RV*RV+RW*RW)/R");
        m_BareNamesMessage = dialog.findChild<QLabel *>("m_pResultT")->text();
        formula->selectAll();
        QTest::keyClick(formula, Qt::Key_Delete);
        QTest::keyClicks(formula, kSpeed);
        QTest::mouseClick(dialog.findChild<QPushButton *>("m_pOKB"), Qt::LeftButton);
    }

    // Scalar ... > Create > Vertex Variable, the name and the formula typed
    // in the editor, then the new row chosen with Return: the selection is
    // coloured by it. The variable's id, else -1.
    qint64 MakeVariable(CScriptedPromptService &prompts, const QString &name, const QString &formula)
    {
        const CVariableDialog::ExpressionDialogOpener previous =
            CVariableDialog::SetExpressionDialogOpener([&](CExpressionDialog &dialog) {
                dialog.show();
                QTest::keyClicks(dialog.findChild<QLineEdit *>("m_pVariableNameE"), name);
                QTest::keyClicks(dialog.findChild<QTextEdit *>("m_pExpressionT"), formula);
                QTest::mouseClick(dialog.findChild<QPushButton *>("m_pOKB"), Qt::LeftButton);
                return dialog.result() == QDialog::Accepted;
            });
        TModalDialogDriver<CVariableDialog> driver([&](CVariableDialog *dialog) {
            prompts.Answer(0); // Vertex Variable
            QTest::mouseClick(dialog->findChild<QPushButton *>("m_pCreateB"), Qt::LeftButton);
            if (ClickVariableRow(*dialog, name))
                QTest::keyClick(dialog->findChild<QTreeWidget *>("m_pVariableTree"), Qt::Key_Return);
        });
        m_Window->GetVariableCommands()->Widgets().browseScalar->trigger();
        CVariableDialog::SetExpressionDialogOpener(previous);
        return driver.Driven() ? CVariableManager::Instance()->FindByName(Shown()->GetSimulationId(), name, 1) : -1;
    }

    // The wing analysed, everything selected and shaded.
    bool AnalyzeShaded(CScriptedPromptService &prompts)
    {
        if (!m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts) || !Shown())
            return false;
        Command("Select All")->trigger();
        Command("Shaded")->trigger();
        return true;
    }

    // Everything selected and coloured by the variable typed in the scalar
    // field.
    void ColourAllBy(const QString &name)
    {
        Command("Select All")->trigger();
        QLineEdit *scalar = m_Window->GetVariableCommands()->Widgets().scalarField;
        scalar->setText(name);
        emit scalar->editingFinished();
    }

    QString m_BareNamesMessage;
};
} // namespace

TEST_F(Plot3DUserVariableWindowTest, TheChosenDisplayFilesColouringByAVariableOfVariablesComesBackAtOpen)
{
    CScriptedPromptService prompts;
    ASSERT_TRUE(AnalyzeShaded(prompts));
    ASSERT_NE(MakeVariable(prompts, "spd", kSpeed), -1);
    ASSERT_NE(MakeVariable(prompts, "spd2", "<spd>*2"), -1);

    // Saved coloured by spd, closed coloured by spd2: the close writes the
    // display file.
    ColourAllBy("spd");
    const qint64 simulationId = Shown()->GetSimulationId();
    const qint64 speed = CVariableManager::Instance()->FindByName(simulationId, "spd", 1);
    for (int b = 0; b < 2; ++b)
        ASSERT_EQ(BlockSelectable(b)->GetScalarVariable(), speed) << b;
    const QString saved = QDir(m_Root.path()).filePath("speeds");
    prompts.Answer(QStringList{saved});
    Command("Save As...")->trigger();
    ASSERT_TRUE(QFileInfo::exists(saved + ".morva"));
    ColourAllBy("spd2");
    const qint64 doubled = CVariableManager::Instance()->FindByName(simulationId, "spd2", 1);
    for (int b = 0; b < 2; ++b)
        ASSERT_EQ(BlockSelectable(b)->GetScalarVariable(), doubled) << b;
    const QDir wing(QFileInfo(m_Scene.grid).absolutePath());
    const QStringList before = wing.entryList({"*.disp"}, QDir::Files);
    CScriptedPromptService closing;
    closing.Answer(1); // Close
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    emit tabs->tabCloseRequested(tabs->currentIndex());
    ASSERT_EQ(Shown(), nullptr);
    ASSERT_EQ(wing.entryList({"*.disp"}, QDir::Files).size(), before.size() + 1);

    // File > Open of the saved simulation, the display file chosen.
    CScriptedPromptService opening;
    opening.Answer(QStringList{saved + ".morva"});
    opening.Answer(0);
    Command("Open...")->trigger();
    CPlot3DSimulation *opened = Shown();
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(opening.Titles().contains("Select Display File"));
    const qint64 reopened = CVariableManager::Instance()->FindByName(opened->GetSimulationId(), "spd2", 1);
    ASSERT_NE(reopened, -1);
    for (int b = 0; b < 2; ++b) {
        CSelectable *block = BlockSelectable(b);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetScalarVariable(), reopened) << b;
        CAnnotationColormap *legend = block->GetAnnotationColormap();
        ASSERT_NE(legend, nullptr);
        EXPECT_TRUE(legend->ToldContent().contains("spd2")) << legend->ToldContent().toStdString();
    }
    // What the chosen file showed counts as shown: a close writes no other.
    const QStringList written = wing.entryList({"*.disp"}, QDir::Files);
    CScriptedPromptService closingAgain;
    closingAgain.Answer(1);
    emit tabs->tabCloseRequested(tabs->currentIndex());
    ASSERT_EQ(Shown(), nullptr);
    EXPECT_EQ(wing.entryList({"*.disp"}, QDir::Files), written);
    m_pView->makeCurrent();
}

TEST_F(Plot3DUserVariableWindowTest, AVariableMadeOnTheDataSetComesBackWithTheSavedSimulation)
{
    CScriptedPromptService prompts;
    ASSERT_TRUE(AnalyzeShaded(prompts));

    // Scalar ... > Create > Vertex Variable, the editor, then the new row
    // chosen with Return, which the dialog's OK takes.
    const CVariableDialog::ExpressionDialogOpener previous =
        CVariableDialog::SetExpressionDialogOpener([this](CExpressionDialog &dialog) {
            DriveExpressionEditor(dialog);
            return dialog.result() == QDialog::Accepted;
        });
    QString defaultButton;
    QString deleteAsked;
    {
        TModalDialogDriver<CVariableDialog> driver([&](CVariableDialog *dialog) {
            prompts.Answer(0); // Vertex Variable
            QTest::mouseClick(dialog->findChild<QPushButton *>("m_pCreateB"), Qt::LeftButton);
            if (!ClickVariableRow(*dialog, "spd"))
                return;
            // Delete asks first; No keeps the variable.
            prompts.Answer(int(QMessageBox::No));
            QTest::mouseClick(dialog->findChild<QPushButton *>("m_pDeleteB"), Qt::LeftButton);
            deleteAsked = prompts.Titles().last();
            if (!ClickVariableRow(*dialog, "spd"))
                return;
            for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
                if (button->isDefault())
                    defaultButton = button->text();
            }
            QTest::keyClick(dialog->findChild<QTreeWidget *>("m_pVariableTree"), Qt::Key_Return);
        });
        m_Window->GetVariableCommands()->Widgets().browseScalar->trigger();
        ASSERT_TRUE(driver.Driven());
    }
    CVariableDialog::SetExpressionDialogOpener(previous);
    EXPECT_EQ(m_BareNamesMessage.toStdString(),
              "'R' cannot be used here - at 'R', position 6. 'RU' is not a known name: variables are written in "
              "angle brackets, as <RU>, and functions in lower case.");
    EXPECT_EQ(defaultButton, "OK");
    EXPECT_EQ(deleteAsked, "Delete Variable");
    const qint64 simulationId = Shown()->GetSimulationId();
    const qint64 speed = CVariableManager::Instance()->FindByName(simulationId, "spd", 1);
    ASSERT_NE(speed, -1);
    for (int b = 0; b < 2; ++b) {
        CSelectable *block = BlockSelectable(b);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->GetScalarVariable(), speed) << b;
    }

    // An ISO surface on both blocks: its dock's variable button, then 1.5
    // typed as its value.
    CISOSurfaceDataDock *dock = CreateIsoOf("spd");
    ASSERT_NE(dock, nullptr);
    auto *value = dock->findChild<QLineEdit *>("m_pValueCurE");
    value->setText("1.5");
    emit value->editingFinished();
    CISOSurfaceSelectable *iso = OnlyIso(simulationId);
    ASSERT_NE(iso, nullptr);
    ASSERT_EQ(iso->GetIsoVariable(), speed);
    ASSERT_EQ(iso->GetIsoValue(), 1.5);
    const QString isoText = iso->GetColumnText(0);

    const QString saved = QDir(m_Root.path()).filePath("speed-case");
    prompts.Answer(QStringList{saved});
    Command("Save As...")->trigger();
    ASSERT_TRUE(QFileInfo::exists(saved + ".morva"));
    prompts.Answer(1); // Close
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    emit tabs->tabCloseRequested(tabs->currentIndex());
    ASSERT_EQ(Shown(), nullptr);
    ASSERT_EQ(CVariableManager::Instance()->FindByName(simulationId, "spd", 1), -1);

    // With the display file the close wrote and with "Skip".
    for (const QVariant &offer : {QVariant(0), QVariant()}) {
        SCOPED_TRACE(offer.isNull() ? "Skip" : "display file");
        CScriptedPromptService opening;
        opening.Answer(QStringList{saved + ".morva"});
        opening.Answer(offer);
        Command("Open...")->trigger();
        CPlot3DSimulation *opened = Shown();
        ASSERT_NE(opened, nullptr);
        EXPECT_FALSE(opening.Titles().contains("Variables")) << opening.Titles().join(", ").toStdString();
        const qint64 id = opened->GetSimulationId();
        const qint64 reopened = CVariableManager::Instance()->FindByName(id, "spd", 1);
        ASSERT_NE(reopened, -1);
        EXPECT_EQ(CVariableManager::Instance()->FindVariable(reopened)->GetFormula(false, false), kSpeed);
        CISOSurfaceSelectable *shownIso = OnlyIso(id);
        ASSERT_NE(shownIso, nullptr);
        EXPECT_EQ(shownIso->GetIsoVariable(), reopened);
        EXPECT_EQ(shownIso->GetColumnText(0), isoText);
        EXPECT_EQ(shownIso->GetIsoValue(), 1.5);
        for (int b = 0; b < 2; ++b)
            EXPECT_EQ(BlockSelectable(b)->GetScalarVariable(), reopened) << b;

        // Block 1 alone coloured by the density: its legend and the Colormap
        // dialog show the density's range over the block.
        CSelectable *first = SelectFirstBlock();
        ASSERT_NE(first, nullptr);
        QLineEdit *scalar = m_Window->GetVariableCommands()->Widgets().scalarField;
        scalar->setText("R");
        emit scalar->editingFinished();
        const std::pair<double, double> density = CSelectableManager::GetLocalValueRange({first}, true);
        EXPECT_NEAR(density.first, 1.0, 1e-9);
        EXPECT_NEAR(density.second, 1.0 + 0.05 * 59, 1e-9);
        EXPECT_EQ(LegendRange(*first), density);
        Command("Colormap")->trigger();
        CColormapDialog *colormap = m_Window->GetVariableCommands()->GetColormapDialog();
        ASSERT_NE(colormap, nullptr);
        EXPECT_DOUBLE_EQ(colormap->Form().m_pMinE->text().toDouble(), density.first);
        EXPECT_DOUBLE_EQ(colormap->Form().m_pMaxE->text().toDouble(), density.second);
        QTest::mouseClick(colormap->Form().m_pCancelB, Qt::LeftButton);

        CScriptedPromptService closing;
        closing.Answer(1);
        emit tabs->tabCloseRequested(tabs->currentIndex());
        ASSERT_EQ(Shown(), nullptr);
    }
    m_pView->makeCurrent();
}

// A display file of blocks coloured by a variable of variables, chosen at a
// fresh analysis of the data set, which has not made them: the file holds
// their formulas and makes them, so the blocks come back coloured by it.
// The same file without the formulas, as the previous release wrote it,
// names the variable once in a "Display File" box and applies the rest.
TEST_F(Plot3DUserVariableWindowTest, ADisplayFileChosenAtAFreshAnalysisMakesTheVariablesItColoursBy)
{
    CScriptedPromptService prompts;
    ASSERT_TRUE(AnalyzeShaded(prompts));
    ASSERT_NE(MakeVariable(prompts, "spd", kSpeed), -1);
    ASSERT_NE(MakeVariable(prompts, "spd2", "<spd>*2"), -1);
    ColourAllBy("spd2");
    const QDir wing(QFileInfo(m_Scene.grid).absolutePath());
    CloseTab();
    ASSERT_EQ(Shown(), nullptr);
    const QStringList files = wing.entryList({"*.disp"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    const QString written = wing.filePath(files.last());

    const struct
    {
        const char *what;
        bool formulas;
    } cases[] = {{"the file holds the formulas", true}, {"a file without them", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.formulas) {
            ASSERT_TRUE(RewriteUserVariables(written, QJsonArray()));
        }
        CScriptedPromptService again;
        ASSERT_TRUE(m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), again, {0}));
        CPlot3DSimulation *fresh = Shown();
        ASSERT_NE(fresh, nullptr);
        ASSERT_TRUE(again.Titles().contains("Select Display File"));
        const qint64 doubled = CVariableManager::Instance()->FindByName(fresh->GetSimulationId(), "spd2", 1);
        const QStringList boxes = again.Titles().filter("Display File");
        if (c.formulas) {
            ASSERT_NE(doubled, -1);
            EXPECT_NE(CVariableManager::Instance()->FindByName(fresh->GetSimulationId(), "spd", 1), -1);
            EXPECT_EQ(boxes, QStringList{"Select Display File"});
            for (int b = 0; b < 2; ++b) {
                CSelectable *block = BlockSelectable(b);
                ASSERT_NE(block, nullptr);
                EXPECT_EQ(block->GetScalarVariable(), doubled) << b;
                CAnnotationColormap *legend = block->GetAnnotationColormap();
                ASSERT_NE(legend, nullptr);
                EXPECT_TRUE(legend->ToldContent().contains("spd2")) << legend->ToldContent().toStdString();
            }
        } else {
            EXPECT_EQ(doubled, -1);
            ASSERT_EQ(boxes, (QStringList{"Select Display File", "Display File"}));
            const QString told = again.Prompts().last().text;
            EXPECT_TRUE(told.contains("spd2")) << told.toStdString();
            EXPECT_TRUE(told.contains(fresh->GetName())) << told.toStdString();
        }
        CloseTab();
        ASSERT_EQ(Shown(), nullptr);
    }
    m_pView->makeCurrent();
}

// A display file of blocks coloured by a user variable, block 2 as
// contours, and an ISO surface of it, whose variables the test rewrites to
// formulas the data set cannot make; chosen at a fresh analysis: one
// "Display File" box names each variable with why it is not made and what is
// drawn uncoloured or not drawn; both blocks are drawn, and a display file
// the close then writes keeps the variable's name for the blocks and the
// ISO surface.
TEST_F(Plot3DUserVariableWindowTest, ADisplayFileWhoseVariablesCannotBeMadeDrawsItsBlocksUncoloured)
{
    CScriptedPromptService prompts;
    ASSERT_TRUE(AnalyzeShaded(prompts));
    ASSERT_NE(MakeVariable(prompts, "spdA", kSpeed), -1);
    ColourAllBy("spdA");
    CSelectableManager::Instance()->SetSelection(ViewId(), Shown()->GetSimulationId(), {BlockSelectable(1)});
    ASSERT_TRUE(ChooseShownMenuPath(*m_Window, {"Display", "Contour"}));
    ASSERT_TRUE(BlockSelectable(1)->GetDrawables(false).first()->ContoursActive());
    ASSERT_NE(CreateIsoOf("spdA"), nullptr);
    CloseTab();
    ASSERT_EQ(Shown(), nullptr);
    const QDir wing(QFileInfo(m_Scene.grid).absolutePath());
    const QStringList files = wing.entryList({"*.disp"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    const auto variable = [](const char *name, const char *formula, const char *uses) {
        return QJsonObject{{"name", name}, {"formula", formula}, {"location", 1}, {"uses", QJsonArray{uses}}};
    };
    ASSERT_TRUE(RewriteUserVariables(wing.filePath(files.last()),
                                     QJsonArray{variable("spdA", "<RX>*2", "RX"), variable("Bogus", "<R>*(", "R")}));

    CScriptedPromptService again;
    ASSERT_TRUE(m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), again, {0}));
    CPlot3DSimulation *fresh = Shown();
    ASSERT_NE(fresh, nullptr);
    const qint64 simulationId = fresh->GetSimulationId();
    ASSERT_EQ(CVariableManager::Instance()->FindByName(simulationId, "spdA", 1), -1);
    QStringList told;
    for (const CScriptedPromptService::SPrompt &prompt : again.Prompts()) {
        if (prompt.title == "Display File")
            told.append(prompt.kind + ": " + prompt.text);
    }
    ASSERT_EQ(told.size(), 1) << told.join("\n").toStdString();
    EXPECT_EQ(told.first().toStdString(),
              "warning: These variables of the display file cannot be made in " + fresh->GetName().toStdString() +
                  ", and what uses them is shown without them:\n"
                  "spdA (<RX>*2): it uses RX, which " + fresh->GetName().toStdString() + " does not have\n"
                  "Bogus (<R>*(): its formula does not compile there\n"
                  "Drawn uncoloured, as the variable each is coloured by has no values:\n"
                  "Block 1 (spdA)\nBlock 2 (spdA)\n"
                  "Not drawn, as the variable each is made of has no values:\nIso Surface (spdA)");

    // Each block adds to the picture, seen whole: block 2, contours of
    // nothing, its outline.
    Command("Zoom To Fit")->trigger();
    const auto pixels = [&] {
        const QImage image = Render(m_pView);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) != kBackground;
        return count;
    };
    const int both = pixels();
    for (int b = 0; b < 2; ++b) {
        SCOPED_TRACE(b);
        CSelectable *block = BlockSelectable(b);
        ASSERT_NE(block, nullptr);
        for (IDrawable *drawable : block->GetDrawables(false)) {
            EXPECT_EQ(drawable->GetScalarVariable(), -1);
            EXPECT_FALSE(drawable->UsesScalarColors());
        }
        block->SetVisible(false, false);
        EXPECT_LT(pixels(), both);
        block->SetVisible(true, false);
    }
    ASSERT_EQ(BlockSelectable(1)->GetDrawables(false).first()->GetDisplayType(), 4);

    // A changed display written at the close keeps the names.
    Command("Select All")->trigger();
    Command("Wireframe")->trigger();
    CloseTab();
    ASSERT_EQ(Shown(), nullptr);
    const QStringList after = wing.entryList({"*.disp"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(after.isEmpty());
    QFile rewritten(wing.filePath(after.last()));
    ASSERT_TRUE(rewritten.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(rewritten.readAll());
    ASSERT_TRUE(text.contains(QRegularExpression("\"drawWireframe\": true"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("\"scalarVariable\": \"spdA\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("\"isoVariable\": \"spdA\""))) << text.toStdString();
    m_pView->makeCurrent();
}

// Formulas written wrong in the expression editor of Scalar ... > Create:
// the editor and the "Invalid Expression" box its OK opens give the
// compiler's message, and in a sentence of its own what is missing and
// where; no variable is made.
TEST_F(Plot3DUserVariableWindowTest, AMalformedFormulaIsRefusedSayingWhatIsMissingAndWhere)
{
    CScriptedPromptService prompts;
    ASSERT_TRUE(AnalyzeShaded(prompts));
    const struct
    {
        const char *formula;
        const char *message;
    } cases[] = {
        {"<R>*(", "something is missing here. A number, a <variable>, a function or a bracket is missing after '(', "
                  "at the end of the formula."},
        {"<R>*", "something is missing here. A number, a <variable>, a function or a bracket is missing after '*', "
                 "at the end of the formula."},
        {"(<R>+)*2", "something is missing here - at ')', position 6. A number, a <variable>, a function or a "
                     "bracket is missing between '+' and ')'."},
        {"*<R>", "something is missing here - at '*', position 1. A number, a <variable>, a function or a bracket "
                 "is missing before '*', at the start of the formula."},
        {"sqrt(<R>", "missing ')'."},
        {"<R> <RU>", "this is left over at the end of the formula - at 'RU', position 5."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        QString shown;
        const CVariableDialog::ExpressionDialogOpener previous =
            CVariableDialog::SetExpressionDialogOpener([&](CExpressionDialog &dialog) {
                dialog.show();
                QTest::keyClicks(dialog.findChild<QLineEdit *>("m_pVariableNameE"), "bad");
                QTest::keyClicks(dialog.findChild<QTextEdit *>("m_pExpressionT"), c.formula);
                shown = dialog.findChild<QLabel *>("m_pResultT")->text();
                QTest::mouseClick(dialog.findChild<QPushButton *>("m_pOKB"), Qt::LeftButton);
                const bool accepted = dialog.result() == QDialog::Accepted;
                QTest::mouseClick(dialog.findChild<QPushButton *>("m_pCancelB"), Qt::LeftButton);
                return accepted;
            });
        const int before = prompts.Prompts().size();
        TModalDialogDriver<CVariableDialog> driver([&](CVariableDialog *dialog) {
            prompts.Answer(0); // Vertex Variable
            QTest::mouseClick(dialog->findChild<QPushButton *>("m_pCreateB"), Qt::LeftButton);
            QTest::mouseClick(dialog->findChild<QPushButton *>("m_pCancelB"), Qt::LeftButton);
        });
        m_Window->GetVariableCommands()->Widgets().browseScalar->trigger();
        CVariableDialog::SetExpressionDialogOpener(previous);
        ASSERT_TRUE(driver.Driven());
        EXPECT_EQ(shown.toStdString(), c.message);
        QStringList boxes;
        for (int p = before; p < prompts.Prompts().size(); ++p) {
            if (prompts.Prompts().at(p).title == "Invalid Expression")
                boxes.append(prompts.Prompts().at(p).text);
        }
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.first().toStdString(), c.message);
        EXPECT_EQ(CVariableManager::Instance()->FindByName(Shown()->GetSimulationId(), "bad", 1), -1);
    }
    m_pView->makeCurrent();
}
