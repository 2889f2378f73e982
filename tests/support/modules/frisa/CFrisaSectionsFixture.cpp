/*
 * Writes the solver pack of a registered simulation to a string, so that tests can compare lines
 * of the input file. CheckLines drives the rest: it empties the pack, lets the case store its
 * settings, writes the whole input and compares the lines with the case's prefix.
 */
#include "support/modules/frisa/CFrisaSectionsFixture.h"

#include "modules/frisa/files/FrisaResourceLoaders.h"
#include "modules/frisa/files/FrisaSolverSections.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "support/core/ManagerReset.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"

#include <QTextStream>

namespace
{
constexpr qint64 kViewId = 1;
} // namespace

void CFrisaSectionsFixture::SetUpTestSuite()
{
    LoadFrisaOutputHelp();
    LoadFrisaLogHelp();
    LoadFrisaComponents();
}

void CFrisaSectionsFixture::SetUp() { m_pSimulation = CFrisaTestSimulation::Added(kViewId); }

void CFrisaSectionsFixture::TearDown() { ResetSimulationManager(); }

CSolver &CFrisaSectionsFixture::Solver() { return m_pSimulation->GetSolver(); }

void CFrisaSectionsFixture::ClearSolver()
{
    // The pack copied in belongs to no simulation, so the id is set again after the copy.
    Solver().CopyFrom(CSolver());
    Solver().SetSimulationId(m_pSimulation->GetSimulationId());
}

QString CFrisaSectionsFixture::Written(int part, bool *written, const QVector<qint64> &excludedIds)
{
    QString text;
    QTextStream out(&text);
    const bool result = WriteSolverSections(Solver(), out, excludedIds, part);
    out.flush();
    if (written)
        *written = result;
    return text;
}

QStringList CFrisaSectionsFixture::LinesStartingWith(const QString &prefix)
{
    QStringList lines;
    for (const QString &line : Written(kFrisaWholeInput).split(QLatin1Char('\n'))) {
        // The match is case-sensitive and starts at the first column, so an indented line needs
        // its spaces in the prefix.
        if (line.startsWith(prefix))
            lines.append(line);
    }
    return lines;
}

void CFrisaSectionsFixture::CheckLines(const SLinesCase &c)
{
    SCOPED_TRACE(c.name);
    ClearSolver();
    c.arrange(Solver());
    EXPECT_EQ(LinesStartingWith(QString::fromLatin1(c.prefix)), c.lines);
}
