// Number fields of the Frisa docks in the real main window: a number typed
// into the solver, BC or zone dock and Return, then "File" > "Export" > "Input
// File...". Text that is no number of the field's quantity is shown red,
// stores nothing and refuses the export with the field and the rule until
// it is corrected, in one box before any file name is asked for; "Start
// Run..." of the saved simulation refuses in one "Start Run" box. A valid
// number is stored and written as shown. BC values that a global log gives
// are written by the next export. The BC dock enables only the values its
// BC line writes.
#include "support/gui/CModuleWindowFixture.h"

#include "foundation/geometry/DVector3D.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CLineEdit.h"
#include "modules/frisa/dialogs/CCFLDialog.h"
#include "modules/frisa/dialogs/CStartRunDialog.h"
#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/docks/zones/CBCDataDock.h"
#include "modules/frisa/docks/zones/CZoneDataDock.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "selection/CSelectableManager.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/InputExportSteps.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CFrisaRunWriter.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "support/remote/StandinSolver.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBox>

#include <functional>

namespace
{
constexpr double kNotSet = 999999.0;

// What the export did: the critical box's text, or the lines of the file.
struct SExport {
    QStringList kinds;
    QString refusal;
    QStringList lines;
};

struct SFieldCase {
    const char *field;
    const char *typed;
    bool red;
    const char *key;
    double stored;
    double defaultValue;
    // The line the export writes, or the refusal it gives.
    const char *written;
    const char *refusal;
};

class FrisaNumberFieldsWindowTest : public CModuleWindowFixture
{
protected:
    static bool Run(QAction *entry)
    {
        if (!entry)
            return false;
        entry->trigger();
        QCoreApplication::processEvents();
        return true;
    }

    // The field shown (its tool-box page opened), its text typed over and Return.
    static void Type(CLineEdit &field, const QString &text)
    {
        for (QWidget *page = &field; page; page = page->parentWidget()) {
            auto *box = page->parentWidget() ? qobject_cast<QToolBox *>(page->parentWidget()->parentWidget())
                                             : nullptr;
            if (box && box->indexOf(page) >= 0)
                box->setCurrentIndex(box->indexOf(page));
        }
        QCoreApplication::processEvents();
        field.setFocus();
        field.selectAll();
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClicks(&field, text);
        QTest::keyClick(&field, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    static bool IsRed(const CLineEdit &field) { return field.palette().color(QPalette::Text) == QColor(Qt::red); }

    // The entry of the caption chosen in the dock's list, as a user picks it.
    static void Choose(QWidget &dock, const char *list, const char *caption)
    {
        auto *combo = dock.findChild<QComboBox *>(list);
        ASSERT_NE(combo, nullptr) << list;
        ASSERT_GE(combo->findText(caption), 0) << caption;
        combo->setCurrentIndex(combo->findText(caption));
    }

    // "Input File..." into a new folder; the file of the part read back.
    SExport Export(const QString &part)
    {
        const QString folder = m_Folder.filePath(QStringLiteral("export%1").arg(++m_nExports));
        EXPECT_TRUE(QDir().mkpath(folder));
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{QDir(folder).filePath("case")});
        EXPECT_TRUE(Run(ShownMenuPath(*m_Window, {"File", "Export", "Input File..."})));
        SExport result;
        result.kinds = prompts.Kinds();
        if (result.kinds.contains("critical"))
            result.refusal = prompts.Prompts().last().text;
        result.lines = FileLines(QDir(folder).filePath("case_" + part));
        return result;
    }

    CSolverDataDock *OpenSolverDock()
    {
        auto *dock = m_Window->findChild<CSolverDataDock *>();
        if (!dock || !Run(ShownMenuPath(*m_Window, {"Simulation", "Solver..."})) ||
            !WaitUntil([&] { return dock->isVisible(); }))
            return nullptr;
        return dock;
    }

    // The case typed into the field of the dock: the text shown as typed,
    // red or not, the value stored, then the export of the part; a refused
    // export is tried again once the field has its former text back.
    void TypeAndExport(QWidget &dock, const SFieldCase &c, const std::function<double()> &stored, const QString &part,
                       const QString &owner = QString())
    {
        SCOPED_TRACE(std::string(c.field) + " <- " + c.typed);
        auto *field = dock.findChild<CLineEdit *>(QLatin1String(c.field));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isEnabled());
        const QString before = field->text();
        Type(*field, QLatin1String(c.typed));
        EXPECT_EQ(field->text(), QLatin1String(c.typed));
        EXPECT_EQ(IsRed(*field), c.red);
        EXPECT_DOUBLE_EQ(stored(), c.stored);

        const SExport exported = Export(part);
        if (c.refusal) {
            // One box, before the save dialog asks for a name.
            QString refused = QLatin1String(c.refusal) + QStringLiteral(" The input file was not written.");
            if (!owner.isEmpty())
                refused = refused.arg(owner);
            EXPECT_EQ(exported.kinds, (QStringList{"critical"}));
            EXPECT_EQ(exported.refusal.toStdString(), refused.toStdString());
            if (m_bSaved) {
                EXPECT_EQ(StartRunThroughMenu(*m_Window).join('\n').toStdString(),
                          ("critical: Start Run: " + refused).toStdString());
                EXPECT_FALSE(QFileInfo::exists(m_Folder.filePath("restart")));
            }
            Type(*field, before);
            EXPECT_FALSE(IsRed(*field));
            EXPECT_EQ(Export(part).kinds, (QStringList{"save", "information"}));
        } else {
            EXPECT_EQ(exported.kinds, (QStringList{"save", "information"}));
            EXPECT_TRUE(exported.lines.contains(QLatin1String(c.written))) << exported.lines.join('\n').toStdString();
        }
    }

    // "Save As..." into the folder, and "Start Run..." from then on started
    // in the folder with the stand-in solver.
    void SaveForRuns()
    {
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{m_Folder.filePath("case")});
        ASSERT_TRUE(Run(ShownMenuAction("Save As...")));
        const QString folder = m_Folder.path();
        CStartRunDialog::SetOpener([folder](CStartRunDialog &dialog) {
            dialog.m_pSolverPathE->setText(StandinSolver::Script());
            dialog.m_pWorkingDirectoryE->setText(folder);
            dialog.accept();
            return dialog.result() == QDialog::Accepted;
        });
        m_bSaved = true;
    }

    void TearDown() override
    {
        CStartRunDialog::SetOpener({});
        CModuleWindowFixture::TearDown();
    }

    QTemporaryDir m_Folder;
    CPlot3DWindowScene m_Scene;
    int m_nExports = 0;
    bool m_bSaved = false;
};

TEST_F(FrisaNumberFieldsWindowTest, SolverFieldsStoreAndWriteOnlyNumbersOfTheirQuantity)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    ASSERT_TRUE(m_Folder.isValid());
    SaveForRuns();
    CSolverDataDock *dock = OpenSolverDock();
    ASSERT_NE(dock, nullptr);
    const CSolver &solver = simulation->GetSolver();
    // The turbulence CFL of its own schedule.
    auto *usedTurbulenceCfl = dock->findChild<QComboBox *>("m_pTurbCFLCB");
    ASSERT_NE(usedTurbulenceCfl, nullptr);
    usedTurbulenceCfl->setCurrentIndex(2);

    const SFieldCase cases[] = {
        {"m_pTemperatureE", "-50", true, "Flow.Temperature", 288.0, 288.0, nullptr,
         "The field \"Temperature [K]\" holds \"-50\", which must be above 0."},
        {"m_pTemperatureE", "0", true, "Flow.Temperature", 288.0, 288.0, nullptr,
         "The field \"Temperature [K]\" holds \"0\", which must be above 0."},
        {"m_pTemperatureE", "300", false, "Flow.Temperature", 300.0, 288.0, "-solve T 300", nullptr},
        // An emptied temperature is no value: the one stored stays and nothing is written.
        {"m_pTemperatureE", "", true, "Flow.Temperature", 300.0, 288.0, nullptr,
         "The field \"Temperature [K]\" is empty, but must hold a number above 0."},
        {"m_pPressureE", "1,5e5", true, "Flow.Pressure", 101325.0, 101325.0, nullptr,
         "The field \"Pressure [Pa]\" holds \"1,5e5\", which is no finite number."},
        {"m_pPressureE", "90000", false, "Flow.Pressure", 90000.0, 101325.0, "-solve p 90000", nullptr},
        {"m_pRE", "-287", true, "Flow.R", 287.22, 287.22, nullptr,
         "The field \"Gas Constant\" holds \"-287\", which must be above 0."},
        {"m_pRE", "300", false, "Flow.R", 300.0, 287.22, "-solve gas.constant 300", nullptr},
        {"m_pGammaE", "0.5", true, "Flow.Gamma", 1.4, 1.4, nullptr,
         "The field \"Heat Capacity Ratio\" holds \"0.5\", which must be above 1."},
        {"m_pGammaE", "1", true, "Flow.Gamma", 1.4, 1.4, nullptr,
         "The field \"Heat Capacity Ratio\" holds \"1\", which must be above 1."},
        {"m_pGammaE", "1.3", false, "Flow.Gamma", 1.3, 1.4, "-solve gas.gamma 1.3", nullptr},
        {"m_pFlowEntry1E", "1e400", true, "Flow.Mach", 0.4, 0.4, nullptr,
         "The field \"Mach\" holds \"1e400\", which is no finite number."},
        {"m_pFlowEntry1E", "-0.5", true, "Flow.Mach", 0.4, 0.4, nullptr,
         "The field \"Mach\" holds \"-0.5\", which must not be below 0."},
        {"m_pFlowEntry1E", "0.8", false, "Flow.Mach", 0.8, 0.4, "-solve mach 0.8", nullptr},
        {"m_pFlowEntry2E", "nan", true, "Flow.Alpha", 0.0, 0.0, nullptr,
         "The field \"Alpha [deg]\" holds \"nan\", which is no finite number."},
        {"m_pFlowEntry2E", "-3", false, "Flow.Alpha", -3.0, 0.0, "-solve alpha -3", nullptr},
        {"m_pToleranceE", "-1", true, "Exec.DetectTolerance", 1e-8, 1e-8, nullptr,
         "The field \"Detect Tolerance\" holds \"-1\", which must not be below 0."},
        {"m_pToleranceE", "0.5", false, "Exec.DetectTolerance", 0.5, 1e-8, "-sim detect.tolerance 0.5", nullptr},
        {"m_pInitialMFCFLE", "0", true, "CFL.InitialMFCFL", 1.0, 1.0, nullptr,
         "The field \"Initial Mean Flow CFL\" holds \"0\", which must be above 0."},
        {"m_pInitialMFCFLE", "2", false, "CFL.InitialMFCFL", 2.0, 1.0, "-solve cfl 2", nullptr},
        {"m_pInitialTurbCFLE", "0", true, "CFL.InitialTurbCFL", 1.0, 1.0, nullptr,
         "The field \"Initial Turbulence CFL\" holds \"0\", which must be above 0."},
        {"m_pReynoldsLengthE", "0", true, "Reference.ReynoldsLength", kNotSet, kNotSet, nullptr,
         "The field \"Reynolds Length\" holds \"0\", which must be above 0."},
        {"m_pReynoldsLengthE", "2", false, "Reference.ReynoldsLength", 2.0, kNotSet, "-solve reflong 2", nullptr},
        {"m_pReferenceAreaE", "-1", true, "Reference.RefArea", kNotSet, kNotSet, nullptr,
         "The field \"Reference Area\" holds \"-1\", which must be above 0."},
        {"m_pReferenceAreaE", "2.5", false, "Reference.RefArea", 2.5, kNotSet, "-solve refarea 2.5", nullptr},
        {"m_pTurbVelocityE", "-5", true, "Reference.TurbVelocity", kNotSet, kNotSet, nullptr,
         "The field \"Turbulence Velocity\" holds \"-5\", which must be above 0."},
        {"m_pTurbVelocityE", "5", false, "Reference.TurbVelocity", 5.0, kNotSet, "-solve refvel.trb 5", nullptr},
        // The reference vectors: their x stored.
        {"m_pMomentsLengthE", "-1", true, "Reference.MomentsLength", kNotSet, kNotSet, nullptr,
         "The field \"Moments Length\" holds \"-1\", which is not three finite numbers."},
        {"m_pMomentsLengthE", "1,5e5", true, "Reference.MomentsLength", kNotSet, kNotSet, nullptr,
         "The field \"Moments Length\" holds \"1,5e5\", which is not three finite numbers."},
        {"m_pMomentsLengthE", "1, 0, 3", true, "Reference.MomentsLength", kNotSet, kNotSet, nullptr,
         "The field \"Moments Length\" holds \"1, 0, 3\", which must be three numbers above 0."},
        {"m_pMomentsLengthE", "1, 2, 3", false, "Reference.MomentsLength", 1.0, kNotSet, "-solve reflen 1 2 3",
         nullptr},
        {"m_pRefPointE", "1,2", true, "Reference.RefPoint", kNotSet, kNotSet, nullptr,
         "The field \"Reference Point\" holds \"1,2\", which is not three finite numbers."},
        {"m_pRefPointE", "1,2,-3", false, "Reference.RefPoint", 1.0, kNotSet, "-solve refpoint 1 2 -3", nullptr},
    };
    const DVector3D unset = DVector3D::Set(kNotSet, kNotSet, kNotSet);
    for (const SFieldCase &c : cases)
        TypeAndExport(
            *dock, c,
            [&] {
                const QString key = QLatin1String(c.key);
                return key == "Reference.MomentsLength" || key == "Reference.RefPoint"
                           ? solver.GetDVector3D(key, unset).x
                           : solver.GetDouble(key, c.defaultValue);
            },
            "solver");
}

TEST_F(FrisaNumberFieldsWindowTest, BCFieldsStoreAndWriteOnlyNumbersOfTheirQuantity)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportWingZones(*m_Window, m_Scene, m_Folder.path(), *simulation);
    ASSERT_EQ(zones.size(), 2);
    SaveForRuns();
    CSelectableManager::Instance()->SelectOnly(m_nViewId, simulation->GetSimulationId(),
                                               zones[0]->GetMainSelectable(m_nViewId));
    ASSERT_TRUE(Run(ShownMenuPath(*m_Window, {"Create", "Boundary Condition", "Farfield"})));
    ASSERT_EQ(zones[0]->GetBCIds().size(), 1);
    const qint64 bcId = zones[0]->GetBCIds().first();
    auto *dock = m_Window->findChild<CBCDataDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dock->isVisible(); }));
    const auto key = [bcId](const char *name) { return QStringLiteral("BC.%1.Parameter.%2").arg(bcId).arg(name); };

    const SFieldCase cases[] = {
        {"m_pPE", "-1", true, "Pressure", kNotSet, kNotSet, nullptr,
         "The field \"Pressure [Pa]\" of boundary condition '%1 Farfield' holds \"-1\", which must be above 0."},
        {"m_pPE", "90000", false, "Pressure", 90000.0, kNotSet, "\tp = 90000", nullptr},
        {"m_pUE", "inf", true, "Vx", kNotSet, kNotSet, nullptr,
         "The field \"U [m/sec]\" of boundary condition '%1 Farfield' holds \"inf\", which is no finite number."},
        {"m_pUE", "-20", false, "Vx", -20.0, kNotSet, "\tu = -20", nullptr},
    };
    for (const SFieldCase &c : cases)
        TypeAndExport(
            *dock, c, [&] { return zones[0]->GetDouble(key(c.key), kNotSet); }, "geometry",
            zones[0]->GetDisplayName());

    // The zone's own tolerance, in the zone dock opened from the item panel.
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, zones[1]->GetMainSelectable(m_nViewId)));
    auto *zoneDock = m_Window->findChild<CZoneDataDock *>();
    ASSERT_NE(zoneDock, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return zoneDock->isVisible(); }));
    const SFieldCase zoneCases[] = {
        {"m_pToleranceE", "-1", true, "1D.Tolerance", kNotSet, kNotSet, nullptr,
         "The field \"Boundary Tolerance\" of zone '%1' holds \"-1\", which must not be below 0."},
        {"m_pToleranceE", "0.5", false, "1D.Tolerance", 0.5, kNotSet, "-zone detect.tolerance 0.5", nullptr},
    };
    for (const SFieldCase &c : zoneCases)
        TypeAndExport(
            *zoneDock, c, [&] { return zones[1]->GetDouble(QLatin1String(c.key), kNotSet); }, "geometry",
            zones[1]->GetDisplayName());
}

// μT and the vibrational temperature are enabled only where the BC's line
// writes them: μT for a far field in turbulent flow, the vibrational
// temperature with the MCG model; then the geometry file gets them.
TEST_F(FrisaNumberFieldsWindowTest, TheBCDockEnablesOnlyTheValuesTheFileWrites)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportWingZones(*m_Window, m_Scene, m_Folder.path(), *simulation);
    ASSERT_EQ(zones.size(), 2);
    const struct {
        int zone;
        const char *type;
    } bcs[] = {{0, "Farfield"}, {1, "Wall"}};
    for (const auto &bc : bcs) {
        CSelectableManager::Instance()->SelectOnly(m_nViewId, simulation->GetSimulationId(),
                                                   zones[bc.zone]->GetMainSelectable(m_nViewId));
        ASSERT_TRUE(Run(ShownMenuPath(*m_Window, {"Create", "Boundary Condition", bc.type})));
        ASSERT_EQ(zones[bc.zone]->GetBCIds().size(), 1);
    }
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);

    // Each BC keeps what was typed for it before: the file then writes μT
    // of the far field in turbulent flow and both vibrational temperatures
    // with MCG.
    const struct {
        const char *equations;
        const char *model;
        int zone;
        bool muT;
        bool vibration;
        bool muTWritten;
        bool vibrationWritten;
    } cases[] = {
        {"Laminar", "Ideal Air", 0, false, false, false, false},
        {"Turbulent", "Ideal Air", 0, true, false, true, false},
        {"Turbulent", "MCG", 0, true, true, true, true},
        {"Turbulent", "MCG", 1, false, true, true, true},
        {"Laminar", "MCG", 1, false, true, false, true},
        {"Laminar", "Ideal Air", 1, false, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.equations) + ", " + c.model + ", zone " + std::to_string(c.zone));
        CSolverDataDock *solverDock = OpenSolverDock();
        ASSERT_NE(solverDock, nullptr);
        for (const auto &choice : {std::make_pair("m_pEquationSetCB", c.equations),
                                   std::make_pair("m_pPhysicalModelCB", c.model)}) {
            auto *combo = solverDock->findChild<QComboBox *>(choice.first);
            ASSERT_NE(combo, nullptr);
            ASSERT_GE(combo->findText(choice.second), 0) << choice.second;
            combo->setCurrentIndex(combo->findText(choice.second));
        }
        const CZone &zone = *zones[c.zone];
        ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, zone.FindBCSelectables(m_nViewId, zone.GetBCIds().first()).value(0)));
        auto *dock = m_Window->findChild<CBCDataDock *>();
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return dock->isVisible(); }));
        // The vibrational temperature chosen over the flux, as the wall's temperature is.
        auto *vibrationChoice = dock->findChild<QRadioButton *>("m_pVTRB");
        ASSERT_NE(vibrationChoice, nullptr);
        EXPECT_EQ(vibrationChoice->isEnabled(), c.vibration);
        if (vibrationChoice->isEnabled() && !vibrationChoice->isChecked())
            vibrationChoice->click();
        for (const auto &field : {std::make_pair("m_pMuTE", c.muT), std::make_pair("m_pVTE", c.vibration)}) {
            auto *edit = dock->findChild<CLineEdit *>(field.first);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->isEnabled(), field.second) << field.first;
            if (edit->isEnabled())
                Type(*edit, field.first == std::string("m_pMuTE") ? "5" : "400");
        }
        const SExport exported = Export("geometry");
        ASSERT_EQ(exported.kinds, (QStringList{"save", "information"})) << exported.refusal.toStdString();
        EXPECT_EQ(exported.lines.contains("\tmt = 5"), c.muTWritten) << exported.lines.join('\n').toStdString();
        EXPECT_EQ(exported.lines.count("\tTv = 400"), c.vibrationWritten ? (c.zone == 0 ? 1 : 2) : 0)
            << exported.lines.join('\n').toStdString();
    }
}

// A log's BC temperatures and pressures, shown by the BC dock, are what the
// exported geometry file writes.
TEST_F(FrisaNumberFieldsWindowTest, BCValuesOfAnAnalysedLogReachTheExportedFile)
{
    const QString run = m_Folder.filePath("run");
    ASSERT_TRUE(QDir().mkpath(run));
    const QString grid = run + "/grid.x";
    ASSERT_TRUE(CFrisaRunWriter::WriteGrid(grid, {{3, 3, 3}}));
    CFrisaRunWriter log;
    log.Zone("duct", {3, 3, 3}, grid, 1)
        .Line("# Kmin; i=1,3; noslip, T=350")
        .Line("# Jmin; i=1,3; intake, p=9e4")
        .Line("# Jmax; k=2,3; pressure.inlet, T=290, p=120000");
    log.Residuals(5);
    ASSERT_TRUE(CFrisaRunWriter::WriteLog(run + "/global.log", {log.Run()}));
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{run + "/global.log"});
    ASSERT_TRUE(Run(ShownMenuPath(*m_Window, {"File", "Import", "Global.log..."})));
    ASSERT_EQ(prompts.Kinds(), QStringList{"open"}) << prompts.Titles().join(", ").toStdString();
    const QVector<CItem *> zones = simulation->GetItemList(CZone::kItemType);
    ASSERT_EQ(zones.size(), 1);
    auto *duct = static_cast<CZone *>(zones[0]);
    ASSERT_EQ(duct->GetBCIds(), (QVector<qint64>{1, 2, 3}));

    // The pressure inlet's dock, opened from the item panel, shows its
    // temperature as the one chosen.
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, duct->FindBCSelectables(m_nViewId, 3).value(0)));
    auto *dock = m_Window->findChild<CBCDataDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dock->isVisible(); }));
    auto *temperature = dock->findChild<CLineEdit *>("m_pTE");
    ASSERT_NE(temperature, nullptr);
    EXPECT_EQ(temperature->text(), "290");
    EXPECT_TRUE(temperature->isEnabled());

    const SExport exported = Export("geometry");
    ASSERT_EQ(exported.kinds, (QStringList{"save", "information"})) << exported.refusal.toStdString();
    const QStringList &lines = exported.lines;
    const auto after = [&lines](const QString &bcLine) {
        const int at = int(lines.indexOf(bcLine));
        QStringList parameters;
        for (int n = at + 1; at >= 0 && n < lines.size() && lines[n].startsWith('\t'); ++n)
            parameters.append(lines[n]);
        return parameters;
    };
    EXPECT_TRUE(after("-bc kmin noslip distance").contains("\tT = 350")) << lines.join('\n').toStdString();
    EXPECT_TRUE(after("-bc jmin intake").contains("\tp = 90000")) << lines.join('\n').toStdString();
    const QStringList inlet = after("-bc jmax pressure.inlet k = 2,3");
    EXPECT_TRUE(inlet.contains("\tT = 290")) << lines.join('\n').toStdString();
    EXPECT_TRUE(inlet.contains("\tp = 120000")) << lines.join('\n').toStdString();
}
} // namespace

namespace
{
// RQ is written on a viscous wall only (a no-slip one, or any wall of
// viscous flow), the gas and vapor fractions while their phase is solved,
// the turbulence intensity in turbulent flow: the BC dock enables each
// exactly then, the file gets what was typed into an enabled field and
// nothing of what a BC kept from before while its field is disabled.
TEST_F(FrisaNumberFieldsWindowTest, TheBCDockEnablesRQAndTheFractionsExactlyWhenWritten)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportWingZones(*m_Window, m_Scene, m_Folder.path(), *simulation);
    ASSERT_EQ(zones.size(), 2);
    const char *const types[] = {"Farfield", "Wall"};
    for (int zone = 0; zone < 2; ++zone) {
        CSelectableManager::Instance()->SelectOnly(m_nViewId, simulation->GetSimulationId(),
                                                   zones[zone]->GetMainSelectable(m_nViewId));
        ASSERT_TRUE(Run(ShownMenuPath(*m_Window, {"Create", "Boundary Condition", types[zone]})));
        ASSERT_EQ(zones[zone]->GetBCIds().size(), 1);
    }
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);

    const struct {
        const char *field;
        const char *keyword;
    } values[] = {{"m_pRQE", "rq"}, {"m_pGasFractionE", "pg"}, {"m_pVaporFractionE", "vp"}, {"m_pTurbIntensityE", "ti"}};
    const struct {
        const char *equations;
        const char *model;
        bool gas;
        bool vapor;
        int zone;
        const char *subType; // the wall's; null for the far field
        bool enabled[4];     // RQ, gas fraction, vapor fraction, turbulence intensity
    } cases[] = {
        {"Turbulent", "MPG", false, true, 0, nullptr, {false, false, true, true}},
        {"Inviscid", "Ideal Air", false, false, 1, "Impermeable", {false, false, false, false}},
        {"Inviscid", "Ideal Air", false, false, 1, "No Slip", {true, false, false, false}},
        {"Laminar", "MPG", true, false, 1, "Impermeable", {true, true, false, false}},
        {"Turbulent", "GEOS", true, true, 0, nullptr, {false, true, true, true}},
        {"Inviscid", "Ideal Air", false, false, 1, "Impermeable", {false, false, false, false}},
    };
    QString typed[2][4];
    int next = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.equations) + ", " + c.model + (c.gas ? ", gas" : "") + (c.vapor ? ", vapor" : "") +
                     ", " + types[c.zone] + (c.subType ? std::string(" ") + c.subType : std::string()));
        CSolverDataDock *solverDock = OpenSolverDock();
        ASSERT_NE(solverDock, nullptr);
        // The phases are switched under a model of phases, which opens their boxes.
        ASSERT_NO_FATAL_FAILURE(Choose(*solverDock, "m_pPhysicalModelCB", "MPG"));
        for (const auto &phase : {std::make_pair("m_pSolveGasCB", c.gas), std::make_pair("m_pSolveVaporCB", c.vapor)}) {
            auto *box = solverDock->findChild<QAbstractButton *>(phase.first);
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isEnabled()) << phase.first;
            if (box->isChecked() != phase.second)
                box->click();
        }
        ASSERT_NO_FATAL_FAILURE(Choose(*solverDock, "m_pPhysicalModelCB", c.model));
        ASSERT_NO_FATAL_FAILURE(Choose(*solverDock, "m_pEquationSetCB", c.equations));
        const CZone &zone = *zones[c.zone];
        ASSERT_TRUE(
            DoubleClickItemPanelEntry(*panel, zone.FindBCSelectables(m_nViewId, zone.GetBCIds().first()).value(0)));
        auto *dock = m_Window->findChild<CBCDataDock *>();
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return dock->isVisible(); }));
        if (c.subType) {
            auto *subType = dock->findChild<QComboBox *>("m_pSubTypeCB");
            ASSERT_NE(subType, nullptr);
            subType->setCurrentIndex(subType->findText(c.subType));
        }
        for (int n = 0; n < 4; ++n) {
            auto *edit = dock->findChild<CLineEdit *>(values[n].field);
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->isEnabled(), c.enabled[n]) << values[n].field;
            if (edit->isEnabled()) {
                typed[c.zone][n] = QString::number(next++);
                Type(*edit, typed[c.zone][n]);
            }
        }
        const SExport exported = Export("geometry");
        ASSERT_EQ(exported.kinds, (QStringList{"save", "information"})) << exported.refusal.toStdString();
        for (int n = 0; n < 4; ++n) {
            if (typed[c.zone][n].isEmpty())
                continue;
            const QString line = QStringLiteral("\t%1 = %2").arg(QLatin1String(values[n].keyword), typed[c.zone][n]);
            EXPECT_EQ(exported.lines.contains(line), c.enabled[n])
                << line.toStdString() << "\n" << exported.lines.join('\n').toStdString();
        }
    }
}

// The advanced options' label says what the switch shows, also after a
// refresh of the stored state.
TEST_F(FrisaNumberFieldsWindowTest, TheAdvancedOptionsLabelFollowsItsSwitch)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportWingZones(*m_Window, m_Scene, m_Folder.path(), *simulation);
    ASSERT_EQ(zones.size(), 2);
    CSelectableManager::Instance()->SelectOnly(m_nViewId, simulation->GetSimulationId(),
                                               zones[1]->GetMainSelectable(m_nViewId));
    ASSERT_TRUE(Run(ShownMenuPath(*m_Window, {"Create", "Boundary Condition", "Wall"})));
    auto *dock = m_Window->findChild<CBCDataDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dock->isVisible(); }));
    auto *advanced = dock->findChild<QAbstractButton *>("m_pAdvanceBCCB");
    auto *label = dock->findChild<QLabel *>("m_pAdvanceBCLabel");
    ASSERT_NE(advanced, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Off");
    for (const bool on : {true, false, true}) {
        QTest::mouseClick(advanced, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(advanced->isChecked(), on);
        EXPECT_EQ(label->text(), on ? "On" : "Off");
    }
    dock->RefreshForm();
    EXPECT_TRUE(advanced->isChecked());
    EXPECT_EQ(label->text(), "On");
}
} // namespace

namespace
{
// "Close" of the solver dock with a marked field says which value was not
// stored; reopened, the dock shows the stored one. A dock without marks
// closes without a word.
TEST_F(FrisaNumberFieldsWindowTest, ClosingTheSolverDockSaysWhichMarkedValueWasNotStored)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    CSolverDataDock *dock = OpenSolverDock();
    ASSERT_NE(dock, nullptr);
    auto *reynolds = dock->findChild<CLineEdit *>("m_pReynoldsLengthE");
    auto *close = dock->findChild<QAbstractButton *>("m_pCloseB");
    ASSERT_NE(reynolds, nullptr);
    ASSERT_NE(close, nullptr);
    Type(*reynolds, "abc");
    ASSERT_TRUE(IsRed(*reynolds));
    {
        CScriptedPromptService prompts;
        QTest::mouseClick(close, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_FALSE(dock->isVisible());
        ASSERT_EQ(prompts.Prompts().size(), 1);
        EXPECT_EQ(prompts.Prompts().first().kind, "warning");
        EXPECT_EQ(prompts.Prompts().first().title, "Solver");
        EXPECT_EQ(prompts.Prompts().first().text.toStdString(),
                  ("The field \"Reynolds Length\" holds \"abc\", which is no finite number.\nThis value was not stored "
                   "in the simulation '" +
                   simulation->GetName() + "'.")
                      .toStdString());
    }
    EXPECT_EQ(simulation->GetSolver().GetDouble("Reference.ReynoldsLength", kNotSet), kNotSet);
    dock = OpenSolverDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(reynolds->text().isEmpty());
    EXPECT_FALSE(IsRed(*reynolds));
    CScriptedPromptService prompts;
    QTest::mouseClick(close, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

// "File" > "Save" with a marked field of the solver or BC dock says once
// which value it did not store, after the rest was saved; with the field
// corrected the save says nothing.
TEST_F(FrisaNumberFieldsWindowTest, ASaveWithAMarkedFieldSaysWhichValueItDidNotStore)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportWingZones(*m_Window, m_Scene, m_Folder.path(), *simulation);
    ASSERT_EQ(zones.size(), 2);
    const auto openBC = [&]() -> QWidget * {
        CSelectableManager::Instance()->SelectOnly(m_nViewId, simulation->GetSimulationId(),
                                                   zones[0]->GetMainSelectable(m_nViewId));
        if (!Run(ShownMenuPath(*m_Window, {"Create", "Boundary Condition", "Farfield"})))
            return nullptr;
        auto *dock = m_Window->findChild<CBCDataDock *>();
        return dock && WaitUntil([&] { return dock->isVisible(); }) ? dock : nullptr;
    };
    const struct {
        std::function<QWidget *()> open;
        const char *field;
        const char *marked;
        QString fault;
        const char *taken;
    } cases[] = {
        {[&] { return OpenSolverDock(); }, "m_pReynoldsLengthE", "abc",
         "The field \"Reynolds Length\" holds \"abc\", which is no finite number.", "2"},
        {openBC, "m_pPE", "-1",
         QString("The field \"Pressure [Pa]\" of boundary condition '%1 Farfield' holds \"-1\", which must be above 0.")
             .arg(zones[0]->GetDisplayName()),
         "90000"},
    };
    const QString path = m_Folder.filePath("case.morva");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        QWidget *dock = c.open();
        ASSERT_NE(dock, nullptr);
        auto *field = dock->findChild<CLineEdit *>(c.field);
        ASSERT_NE(field, nullptr);
        Type(*field, c.marked);
        ASSERT_TRUE(IsRed(*field));
        {
            CScriptedPromptService prompts;
            prompts.Answer(QStringList{path});
            ASSERT_TRUE(Run(ShownMenuAction("Save As...")));
            ASSERT_EQ(prompts.Kinds(), (QStringList{"save", "warning"}));
            EXPECT_EQ(prompts.Prompts().last().title, "Save Simulation");
            EXPECT_EQ(prompts.Prompts().last().text.toStdString(),
                      (c.fault + "\nThis value was not stored.\nThe simulation was saved to " + path +
                       " with the value stored before.")
                          .toStdString());
        }
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_EQ(field->text(), c.marked);
        Type(*field, c.taken);
        EXPECT_FALSE(IsRed(*field));
        CScriptedPromptService prompts;
        ASSERT_TRUE(Run(ShownMenuPath(*m_Window, {"File", "Save"})));
        EXPECT_TRUE(prompts.Prompts().isEmpty()) << prompts.Titles().join(", ").toStdString();
    }
}

// The BC dock switched to another BC in the item panel with a marked field
// says once that the value was not stored, as its Close does; the export
// is then not refused for it, and a switch without a mark says nothing.
TEST_F(FrisaNumberFieldsWindowTest, ABCSwitchWithAMarkedFieldSaysTheValueWasNotStored)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportWingZones(*m_Window, m_Scene, m_Folder.path(), *simulation);
    ASSERT_EQ(zones.size(), 2);
    for (CZone *zone : zones) {
        CSelectableManager::Instance()->SelectOnly(m_nViewId, simulation->GetSimulationId(),
                                                   zone->GetMainSelectable(m_nViewId));
        ASSERT_TRUE(Run(ShownMenuPath(*m_Window, {"Create", "Boundary Condition", "Farfield"})));
        ASSERT_EQ(zone->GetBCIds().size(), 1);
    }
    auto *dock = m_Window->findChild<CBCDataDock *>();
    ASSERT_NE(dock, nullptr);
    auto *pressure = dock->findChild<CLineEdit *>("m_pPE");
    auto *close = dock->findChild<QAbstractButton *>("m_pCloseB");
    ASSERT_NE(pressure, nullptr);
    ASSERT_NE(close, nullptr);
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    const auto bcOf = [&](int zone) -> const ISelectable * {
        const QVector<CFrisaBCSelectable *> bc =
            zones[zone]->FindBCSelectables(m_nViewId, zones[zone]->GetBCIds().first());
        return bc.isEmpty() ? nullptr : bc.first();
    };
    const QString fault = QString("The field \"Pressure [Pa]\" of boundary condition '%1 Farfield' holds \"-1\", which "
                                  "must be above 0.\nThis value was not stored in the simulation '%2'.");
    // The dock shows the second zone's BC; the first is double-clicked, then
    // the second again, and the dock closed.
    const struct {
        int shown;
        std::function<void()> gesture;
    } cases[] = {
        {1, [&] { ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, bcOf(0))); }},
        {0, [&] { ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, bcOf(1))); }},
        {1, [&] { close->click(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        ASSERT_TRUE(dock->isVisible());
        Type(*pressure, "-1");
        ASSERT_TRUE(IsRed(*pressure));
        {
            CScriptedPromptService prompts;
            c.gesture();
            QCoreApplication::processEvents();
            ASSERT_EQ(prompts.Prompts().size(), 1) << prompts.Titles().join(", ").toStdString();
            EXPECT_EQ(prompts.Prompts().first().kind, "warning");
            EXPECT_EQ(prompts.Prompts().first().title, "Boundary");
            EXPECT_EQ(prompts.Prompts().first().text.toStdString(),
                      fault.arg(zones[c.shown]->GetDisplayName(), simulation->GetName()).toStdString());
        }
        EXPECT_EQ(zones[c.shown]->GetDouble(QString("BC.%1.Parameter.Pressure").arg(zones[c.shown]->GetBCIds().first()),
                                            kNotSet),
                  kNotSet);
        if (dock->isVisible()) {
            EXPECT_TRUE(pressure->text().isEmpty());
            EXPECT_FALSE(IsRed(*pressure));
        }
        EXPECT_EQ(Export("geometry").kinds, (QStringList{"save", "information"}));
    }
    // Without a mark the switch says nothing.
    CScriptedPromptService prompts;
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, bcOf(0)));
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, bcOf(1)));
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(prompts.Prompts().isEmpty()) << prompts.Titles().join(", ").toStdString();
}

// The non-equilibrium CFL is written with the multi-component gas only: a
// text marked there refuses the export under that model, and under another
// model its field is closed and neither written nor checked.
TEST_F(FrisaNumberFieldsWindowTest, TheNeqCflOfAnotherModelIsNeitherWrittenNorChecked)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    CSolverDataDock *dock = OpenSolverDock();
    ASSERT_NE(dock, nullptr);
    ASSERT_NO_FATAL_FAILURE(Choose(*dock, "m_pPhysicalModelCB", "MCG"));
    ASSERT_NO_FATAL_FAILURE(Choose(*dock, "m_pUsedNEQCFLCB", "Custom"));
    auto *neq = dock->findChild<CLineEdit *>("m_pInitialNEQCFLE");
    ASSERT_NE(neq, nullptr);
    ASSERT_TRUE(neq->isEnabled());
    Type(*neq, "abc");
    SExport exported = Export("solver");
    EXPECT_EQ(exported.kinds, (QStringList{"critical"}));
    EXPECT_EQ(exported.refusal.toStdString(), "The field \"Initial NEQ CFL\" holds \"abc\", which is no finite number. "
                                              "The input file was not written.");

    ASSERT_NO_FATAL_FAILURE(Choose(*dock, "m_pPhysicalModelCB", "Ideal Air"));
    EXPECT_FALSE(neq->isEnabled());
    EXPECT_FALSE(dock->findChild<QComboBox *>("m_pUsedNEQCFLCB")->isEnabled());
    exported = Export("solver");
    EXPECT_EQ(exported.kinds, (QStringList{"save", "information"})) << exported.refusal.toStdString();
    for (const QString &line : exported.lines)
        EXPECT_FALSE(line.startsWith("-solve cfl.neq")) << line.toStdString();
}

// Cancel in the Start Run dialog keeps the solver path and the working
// directory chosen there: the next start shows them again, and Start then
// runs there. Nothing else of the form is kept.
TEST_F(FrisaNumberFieldsWindowTest, TheStartRunDialogKeepsTheSolverPathAndFolderAfterCancel)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    SaveForRuns();
    const QString solver = StandinSolver::Script();
    const QString folder = m_Folder.filePath("runs");
    ASSERT_TRUE(QDir().mkpath(folder));
    struct SShown {
        QString solver, folder;
    };
    QVector<SShown> shown;
    CStartRunDialog::SetOpener([&](CStartRunDialog &dialog) {
        shown.append({dialog.m_pSolverPathE->text(), dialog.m_pWorkingDirectoryE->text()});
        dialog.m_pSolverPathE->setText(solver);
        dialog.m_pWorkingDirectoryE->setText(folder);
        dialog.m_pBoardCountE->setValue(7);
        QTest::mouseClick(dialog.findChild<QAbstractButton *>("m_pCancelB"), Qt::LeftButton);
        return dialog.result() == QDialog::Accepted;
    });
    for (int n = 0; n < 2; ++n)
        EXPECT_TRUE(StartRunThroughMenu(*m_Window).isEmpty());
    ASSERT_EQ(shown.size(), 2);
    EXPECT_NE(shown.at(0).solver, solver);
    EXPECT_NE(shown.at(0).folder, folder);
    EXPECT_EQ(shown.at(1).solver, solver);
    EXPECT_EQ(shown.at(1).folder, folder);
    EXPECT_EQ(simulation->GetString("Run.SolverPath", QString()), solver);
    EXPECT_EQ(simulation->GetString("Run.WorkingDirectory", QString()), folder);
    EXPECT_EQ(simulation->GetBoardCount(), 1);
    EXPECT_FALSE(simulation->HasProcess());

    // Start as shown: the run is prepared in the folder kept.
    CStartRunDialog::SetOpener([](CStartRunDialog &dialog) {
        QTest::mouseClick(dialog.findChild<QAbstractButton *>("m_pStartB"), Qt::LeftButton);
        return dialog.result() == QDialog::Accepted;
    });
    EXPECT_TRUE(StartRunThroughMenu(*m_Window).isEmpty());
    EXPECT_TRUE(WaitUntil([&] { return QFileInfo::exists(QDir(folder).filePath("restart")); }));
}
} // namespace

namespace
{
// The CFL growth dialog opened by the CFL page's add button refuses a CFL
// that is no number above 0 naming the segment's row and the rule, and
// stays open for another one.
TEST_F(FrisaNumberFieldsWindowTest, TheCflGrowthDialogNamesTheSegmentAndTheRule)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    CSolverDataDock *dock = OpenSolverDock();
    ASSERT_NE(dock, nullptr);
    OpenToolBoxPage(*dock, "CFL");
    auto *add = dock->findChild<QAbstractButton *>("m_pAddMFCFLB");
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->isEnabled());
    CScriptedPromptService prompts;
    bool stayedOpen = false;
    TModalDialogDriver<CCFLDialog> driver([&](CCFLDialog *dialog) {
        auto *cfl = dialog->findChild<QLineEdit *>("m_pCFLE");
        auto *ok = dialog->findChild<QAbstractButton *>("m_pOKB");
        cfl->selectAll();
        QTest::keyClicks(cfl, "-5");
        QTest::mouseClick(ok, Qt::LeftButton);
        stayedOpen = dialog->isVisible();
        cfl->selectAll();
        QTest::keyClicks(cfl, "40");
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QTest::mouseClick(add, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(driver.Driven());
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().title, "Input Error");
    EXPECT_EQ(prompts.Prompts().first().text.toStdString(),
              "Invalid CFL Value. The field \"Final CFL\" of segment 1 of the Mean Flow CFL holds \"-5\", which must "
              "be above 0.");
    const QVector<CFLSegment> segments = simulation->GetSolver().GetCFLSchedule(0);
    ASSERT_EQ(segments.size(), 1);
    EXPECT_EQ(segments.first().CFL, 40.0);
}
} // namespace

namespace
{
// A field whose line the file writes only under some settings: typed red
// while they write it, it refuses the export naming it; once the settings
// no longer write it the export succeeds and the file has no such line,
// the field closed where the form leaves that open (the epsilon stays open
// under "MP5", as the spatial order's rule opens it for MP4 to WENO5).
TEST_F(FrisaNumberFieldsWindowTest, AFieldItsSettingsDoNotWriteIsNeitherWrittenNorChecked)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    CSolverDataDock *dock = OpenSolverDock();
    ASSERT_NE(dock, nullptr);
    // The numerical scheme's advanced fields shown, as a user opens them.
    ASSERT_TRUE(MakeDockChoice(*dock, {"m_pAdvanceNumericalCB", "on"}));

    const struct {
        SDockChoice written;
        SDockChoice unwritten;
        const char *field;
        const char *typed;
        const char *refusal;
        bool enabledAfter;
        // What no line of the file holds then.
        const char *absent;
    } cases[] = {
        {{"m_pEquationSetCB", "Turbulent"}, {"m_pEquationSetCB", "Laminar"}, "m_pTurbVelocityE", "-5",
         "The field \"Turbulence Velocity\" holds \"-5\", which must be above 0.", false,
         "refvel.trb"},
        {{"m_pSpatialOrderCB", "MP4"}, {"m_pSpatialOrderCB", "MP5"}, "m_pSpatialOrderEpsilonE", "abc",
         "The field \"Spatial Order Epsilon\" holds \"abc\", which is no finite number.", true, ".epsilon"},
        {{"m_pSpatialOrderCB", "Upwind 2"}, {"m_pSpatialOrderCB", "1st"}, "m_pLimiterParameterE", "abc",
         "The field \"Limiter Parameter\" holds \"abc\", which is no finite number.", false, "limiter"},
        {{"m_pLimiterCB", "Koren"}, {"m_pLimiterCB", "None"}, "m_pLimiterParameterE", "abc",
         "The field \"Limiter Parameter\" holds \"abc\", which is no finite number.", false, "limiter none "},
        {{"m_pPeltaCB", "on"}, {"m_pPeltaCB", "off"}, "m_pDeltaQPhiE", "-1",
         "The field \"Delta Q Phi Factor\" holds \"-1\", which must not be below 0.", false,
         "dq.phi"},
        {{"m_pPhysicalModelCB", "MCG"}, {"m_pPhysicalModelCB", "Ideal Air"}, "m_pMassFractionCutoffMin", "abc",
         "The field \"Mass Fraction Cutoff Minimum\" holds \"abc\", which is no finite number.", false, "cY"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " under " + c.unwritten.value);
        ASSERT_TRUE(MakeDockChoice(*dock, c.written));
        auto *field = dock->findChild<CLineEdit *>(QLatin1String(c.field));
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isEnabled());
        const QString before = field->text();
        Type(*field, QLatin1String(c.typed));
        ASSERT_TRUE(IsRed(*field));
        SExport exported = Export("solver");
        EXPECT_EQ(exported.kinds, (QStringList{"critical"}));
        EXPECT_EQ(exported.refusal.toStdString(),
                  (QLatin1String(c.refusal) + QStringLiteral(" The input file was not written.")).toStdString());

        ASSERT_TRUE(MakeDockChoice(*dock, c.unwritten));
        EXPECT_EQ(field->isEnabled(), c.enabledAfter);
        EXPECT_EQ(field->text(), QLatin1String(c.typed));
        exported = Export("solver");
        EXPECT_EQ(exported.kinds, (QStringList{"save", "information"})) << exported.refusal.toStdString();
        ASSERT_FALSE(exported.lines.isEmpty());
        for (const QString &line : exported.lines)
            EXPECT_FALSE(line.contains(QLatin1String(c.absent))) << line.toStdString();

        // Back to where the file writes it, the former value.
        ASSERT_TRUE(MakeDockChoice(*dock, c.written));
        Type(*field, before);
        EXPECT_FALSE(IsRed(*field));
    }
}

// A field that the "Advanced" switch hides is still written: marked, it
// refuses the export with the switch off as with it on.
TEST_F(FrisaNumberFieldsWindowTest, AMarkedFieldHiddenByTheAdvancedSwitchStillRefusesTheExport)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    CSolverDataDock *dock = OpenSolverDock();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(MakeDockChoice(*dock, {"m_pAdvanceNumericalCB", "on"}));
    auto *factor = dock->findChild<CLineEdit *>("m_pDeltaQMassE");
    ASSERT_NE(factor, nullptr);
    Type(*factor, "abc");
    ASSERT_TRUE(MakeDockChoice(*dock, {"m_pAdvanceNumericalCB", "off"}));
    EXPECT_FALSE(factor->isVisible());
    const SExport exported = Export("solver");
    EXPECT_EQ(exported.kinds, (QStringList{"critical"}));
    EXPECT_EQ(exported.refusal.toStdString(), "The field \"Delta Q Mass Factor\" holds \"abc\", which is no finite "
                                              "number. The input file was not written.");
}
} // namespace
