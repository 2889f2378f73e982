// Fields of the Tarno solver dock whose values the input file takes only
// under some settings, in the real main window with block B1 imported
// through "CGNS...": the Krylov options of the systems, typed red with the
// implicit method, refuse "Input File..." naming the field; with the
// explicit method the file has no Krylov section, and the export succeeds
// though the fields stay open, as the dock's rules keep them. A heat
// transfer value the file writes whatever the simulation type still refuses
// once the type hides its field.
#include "support/gui/CModuleWindowFixture.h"

#include "modules/tarno/docks/CTarnoSolverDataDock.h"
#include "modules/tarno/model/CTarnoSimulation.h"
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
class TarnoUnwrittenFieldsWindowTest : public CModuleWindowFixture
{
protected:
    QWidget *OpenSolverDock()
    {
        const QString grid = QDir(m_Root.path()).filePath("B1.cgns");
        if (!CUnstructuredCgnsWriter::Write(grid, CUnstructuredCgnsWriter::FlowZone("B1", {"Wall_top"})) ||
            !NewSimulation("Tarno") || !ImportCgns(grid))
            return nullptr;
        QAction *solver = ShownMenuAction("Solver...");
        if (!solver)
            return nullptr;
        solver->trigger();
        QCoreApplication::processEvents();
        return m_Window->findChild<CTarnoSolverDataDock *>();
    }

    // The export's boxes joined, and the file it wrote.
    QString Export(QString &text)
    {
        const QString path = Path();
        QFile::remove(path);
        const QString boxes = ExportInputThroughMenu(*m_Window, path).join('\n');
        QFile file(path);
        text = file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        return boxes;
    }

    QString Path() const { return QDir(m_Root.path()).filePath("tarno_input"); }

    static std::string Refused(const char *reason)
    {
        return (QStringLiteral("no save dialog\ncritical: Input File: The input file was not written: ") +
                QLatin1String(reason))
            .toStdString();
    }

    QTemporaryDir m_Root;
};

TEST_F(TarnoUnwrittenFieldsWindowTest, AFieldItsMethodDoesNotWriteIsNeitherWrittenNorChecked)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(m_Root.isValid());
    QWidget *dock = OpenSolverDock();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->isVisible());
    OpenToolBoxPage(*dock, "Numerical Scheme");

    const SDockChoice implicit{"m_pMethodCB", "Implicit (Krylov)"};
    const SDockChoice explicitMethod{"m_pMethodCB", "Explicit"};
    const struct {
        const char *field;
        const char *typed;
        const char *refusal;
        const char *absent;
    } cases[] = {
        {"m_pAblation_energy_eqRtolE", "-1e-6",
         "the field \"ksp rtol of the Ablation Energy Eq System\" holds \"-1e-6\", which must not be below 0",
         "ksp_rtol"},
        {"m_pAblation_energy_eqIterE", "0",
         "the field \"ksp max_iter of the Ablation Energy Eq System\" holds \"0\", which must be at least 1",
         "ksp_max_it"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.typed);
        ASSERT_TRUE(MakeDockChoice(*dock, implicit));
        QString before;
        QLineEdit *field = TypeMarkedText(*dock, QLatin1String(c.field), QLatin1String(c.typed), before);
        ASSERT_NE(field, nullptr);
        QString text;
        EXPECT_EQ(Export(text).toStdString(), Refused(c.refusal));

        ASSERT_TRUE(MakeDockChoice(*dock, explicitMethod));
        EXPECT_TRUE(field->isEnabled());
        EXPECT_EQ(field->text(), QLatin1String(c.typed));
        const QString boxes = Export(text);
        EXPECT_TRUE(boxes.endsWith("The input file was exported successfully " + Path())) << boxes.toStdString();
        ASSERT_FALSE(text.isEmpty());
        EXPECT_FALSE(text.contains("--petsc")) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1String(c.absent))) << text.toStdString();

        ASSERT_TRUE(MakeDockChoice(*dock, implicit));
        TypeIntoField(*field, before);
        EXPECT_FALSE(IsMarkedRed(*field));
    }
}

// The thermal conductivity goes into the energy equation of both types:
// marked under Heat Transfer it still refuses once Ablation hides it.
TEST_F(TarnoUnwrittenFieldsWindowTest, AMarkedValueTheFileStillWritesRefusesWhileItsFieldIsHidden)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(m_Root.isValid());
    QWidget *dock = OpenSolverDock();
    ASSERT_NE(dock, nullptr);
    OpenToolBoxPage(*dock, "Materials");
    auto *kappa = dock->findChild<QLineEdit *>("m_pKappaE");
    ASSERT_NE(kappa, nullptr);
    ASSERT_TRUE(kappa->isVisible());
    TypeIntoField(*kappa, "2.5");
    ASSERT_TRUE(IsMarkedRed(*kappa));
    ASSERT_TRUE(MakeDockChoice(*dock, {"m_pSimulationTypeCB", "Ablation"}));
    EXPECT_FALSE(kappa->isVisible());
    QString text;
    EXPECT_EQ(Export(text).toStdString(),
              Refused("the field \"Thermal Conductivity (kappa)\" holds \"2.5\", which is no whole number"));
}
} // namespace
