// Fields of the Kelvo docks whose values the input file takes only under
// some settings, in the real main window with block wing imported through
// "CGNS...": typed red while the settings write the field, "Input File..."
// refuses naming it; once they no longer write it the export succeeds and
// the file has no trace of it. A field closed by the form stays so where
// the form leaves that open; the turbulence CFL stays open for "Custom", as
// the CFL preset's rule has it. Fields the input file never takes (the
// external acceleration, a boundary condition's temperature and turbulence
// intensity) refuse nothing.
#include "support/gui/CModuleWindowFixture.h"

#include "modules/kelvo/docks/CKelvoBCDataDock.h"
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/gui/InputExportSteps.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

namespace
{
enum EDock { SolverDock, BCDock };

class KelvoUnwrittenFieldsWindowTest : public CModuleWindowFixture
{
protected:
    QWidget *OpenDock(EDock which, const char *page)
    {
        QWidget *dock = nullptr;
        if (which == BCDock) {
            if (DoubleClickTreeRow(*m_Window, "body"))
                dock = m_Window->findChild<CKelvoBCDataDock *>();
        } else if (QAction *solver = ShownMenuAction("Solver...")) {
            solver->trigger();
            QCoreApplication::processEvents();
            dock = m_Window->findChild<CKelvoSolverDataDock *>();
        }
        if (dock)
            OpenToolBoxPage(*dock, QLatin1String(page));
        return dock;
    }

    // The export's boxes, and the file it wrote.
    QStringList Export(QString &text)
    {
        const QString path = QDir(m_Root.path()).filePath("kelvo_input");
        QFile::remove(path);
        const QStringList boxes = ExportInputThroughMenu(*m_Window, path);
        QFile file(path);
        text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        return boxes;
    }

    QTemporaryDir m_Root;
};

TEST_F(KelvoUnwrittenFieldsWindowTest, AFieldItsSettingsDoNotWriteIsNeitherWrittenNorChecked)
{
    ASSERT_TRUE(m_Root.isValid());
    const QString grid = QDir(m_Root.path()).filePath("wing.cgns");
    ASSERT_TRUE(CUnstructuredCgnsWriter::WriteZones(grid, {CUnstructuredCgnsWriter::FlowZone("wing", {"body"})}));
    ASSERT_NE(NewSimulation("Kelvo"), nullptr);
    ASSERT_TRUE(ImportCgns(grid));

    const SDockChoice none{nullptr, nullptr};
    const struct {
        EDock dock;
        const char *page;
        // What writes the field (none for a field no file takes), and what not.
        SDockChoice written[2];
        SDockChoice unwritten;
        const char *field;
        const char *typed;
        const char *refusal;
        bool enabledAfter;
        const char *absent;
    } cases[] = {
        {SolverDock, "CFL", {{"m_pCFLPresetCB", "Custom"}, {"m_pFlowRegimeCB", "Turbulent"}},
         {"m_pFlowRegimeCB", "Laminar"}, "m_pInitialTurbCFLE", "abc",
         "the field \"Initial Turbulence CFL\" holds \"abc\", which is no finite number", true, "-name trb"},
        {SolverDock, "CFL", {{"m_pCFLPresetCB", "Custom"}, {"m_pFlowRegimeCB", "Turbulent"}},
         {"m_pFlowRegimeCB", "Inviscid"}, "m_pFinalTurbCFLE", "0",
         "the field \"Final Turbulence CFL\" holds \"0\", which must be above 0", true, "-name trb"},
        {SolverDock, "Numerical Scheme", {{"m_pSpatialOrderCB", "2nd"}, none}, {"m_pSpatialOrderCB", "1st"},
         "m_pLimiterParameterE", "2.5", "the field \"Limiter Parameter\" holds \"2.5\", which is no whole number",
         false, "-limiter"},
        {SolverDock, "Multi Component Gas", {{"m_pEOSCB", "Equilibrium Gas"}, {"m_pTabulateCB", "on"}},
         {"m_pEOSCB", "Nonequilibrium Gas"}, "m_pTabulatePMinE", "-3",
         "the field \"Tabulation Pressure Min\" holds \"-3\", which must not be below 0", false, "--tabulate"},
        {SolverDock, "Physical Model", {none, none}, none, "m_pExternalAccelerationXE", "abc", nullptr, true,
         "abc"},
        {BCDock, "Flow Condition", {none, none}, none, "m_pTemperatureE", "abc", nullptr, true, "abc"},
        {BCDock, "Flow Condition", {none, none}, none, "m_pTurbIntensityE", "-x", nullptr, true, "-x"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.typed);
        QWidget *dock = OpenDock(c.dock, c.page);
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(dock->isVisible());
        for (const SDockChoice &choice : c.written) {
            if (choice.widget) {
                ASSERT_TRUE(MakeDockChoice(*dock, choice)) << choice.widget;
            }
        }
        QString before;
        QLineEdit *field = TypeMarkedText(*dock, QLatin1String(c.field), QLatin1String(c.typed), before);
        ASSERT_NE(field, nullptr);
        QString text;
        if (c.refusal) {
            EXPECT_EQ(Export(text).join('\n').toStdString(),
                      (QStringLiteral("no save dialog\ncritical: Input File: The input file was not written: ") +
                       QLatin1String(c.refusal))
                          .toStdString());
            ASSERT_TRUE(MakeDockChoice(*dock, c.unwritten));
        }
        EXPECT_EQ(field->isEnabled(), c.enabledAfter);
        EXPECT_EQ(field->text(), QLatin1String(c.typed));
        const QString boxes = Export(text).join('\n');
        EXPECT_TRUE(boxes.endsWith("The input file was exported successfully " +
                                   QDir(m_Root.path()).filePath("kelvo_input")))
            << boxes.toStdString();
        ASSERT_FALSE(text.isEmpty());
        // The folder's random name may hold the typed text.
        EXPECT_FALSE(QString(text).remove(m_Root.path()).contains(QLatin1String(c.absent))) << text.toStdString();

        // Back to where the file writes it, the former text.
        for (const SDockChoice &choice : c.written) {
            if (choice.widget) {
                ASSERT_TRUE(MakeDockChoice(*dock, choice)) << choice.widget;
            }
        }
        TypeIntoField(*field, before);
        EXPECT_FALSE(IsMarkedRed(*field));
    }
}
} // namespace
