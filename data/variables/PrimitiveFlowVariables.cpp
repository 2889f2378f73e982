/*
 * Derives flow variables such as speed, temperature, Mach number, total and energy quantities,
 * pressure coefficient and a velocity vector, as formula texts over a simulation's mean-flow
 * fields. One catalogue object serves one data location: it sorts the primary fields found there
 * into id members, then adds rows in dependency order. A row made early, such as Vmag[Q], puts its
 * id in a member or local that later rows read, so the order of the statements matters. An id of
 * -1 marks a quantity as absent.
 */
#include "data/variables/PrimitiveFlowVariables.h"

#include "core/simulation/ISimulation.h"
#include "data/variables/CDerivedVariableBuilder.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"

namespace {

// Carries its own brackets, so it stays one factor wherever a pattern inserts it, as in p /
// (<gamma> - 1).
const QString GammaMinusOne = QStringLiteral("(<gamma> - 1)");
// Has no outer brackets, which is enough as the left factor of a product: with gamma 1.4 the term
// 1 + %2 * M * M becomes 1 + 0.2 * M * M.
const QString HalfGammaMinusOne = QStringLiteral("0.5 * (<gamma> - 1)");

// A trailing star marks a shortened name: "mean*" matches because "meanflow" starts with "mean". A
// lone "*" is refused, as its empty start would match, and "mf*" fails because "meanflow" does not
// start with "mf".
bool IsMeanFlowGroup(const QString &group)
{
    const QString meanFlow = QStringLiteral("meanflow");
    if (group.endsWith(QLatin1Char('*'))) {
        const QString start = group.left(group.size() - 1);
        return !start.isEmpty() && meanFlow.startsWith(start, Qt::CaseInsensitive);
    }
    return group.compare(meanFlow, Qt::CaseInsensitive) == 0
           || group.compare(QLatin1String("mf"), Qt::CaseInsensitive) == 0;
}

// The dash is required before a suffix: "p" accepts "P" and "p-1" but not "p0".
bool IsQuantity(const QString &quantity, const char *name)
{
    return quantity.compare(QLatin1String(name), Qt::CaseInsensitive) == 0
           || quantity.startsWith(QLatin1String(name) + QLatin1Char('-'), Qt::CaseInsensitive);
}

// The catalogue of one data location over the mean-flow fields found there.
class CPrimitiveCatalogue
{
public:
    CPrimitiveCatalogue(ISimulation &simulation, qint32 location)
        : m_Simulation(simulation)
        , m_Builder(simulation)
        , m_nLocation(location)
    {
    }

    void Build();

private:
    void Classify();
    // Rows up to the free-stream constants; false when the sequence ends
    // before them.
    bool BuildStateRows();
    void BuildPressureCoefficient();
    void BuildVelocity();

    QString N(qint64 id) const { return m_Builder.NameOf(id); }
    // In a pattern, <%1> takes a variable name, while a bare %2 takes a ready expression or an
    // already bracketed name. The ids in used go to the builder beside the text, so a changed
    // reference has to be changed in both.
    qint64 Row(const char *name, const QVector<qint64> &used, const char *pattern, const QStringList &arguments)
    {
        return m_Builder.Build(QLatin1String(name), m_nLocation, used,
                               CDerivedVariableBuilder::FillTemplate(QLatin1String(pattern), arguments));
    }

    ISimulation &m_Simulation;
    CDerivedVariableBuilder m_Builder;
    qint32 m_nLocation;

    // T, Mach and Rho may also be filled by BuildStateRows; later rows then use them without
    // telling read from derived.
    qint64 m_U = -1, m_V = -1, m_W = -1, m_Mach = -1, m_P = -1, m_T = -1, m_Rho = -1;
    qint64 m_Gamma = -1, m_Rgas = -1;
    qint64 m_Vmag = -1;
};

void CPrimitiveCatalogue::Build()
{
    Classify();
    // Seeding precedes the two lookups that fetch these constants, which are searched at location
    // 0 rather than at m_nLocation.
    m_Simulation.SeedGasConstants();
    m_Gamma = m_Builder.Find(QStringLiteral("gamma"), 0);
    m_Rgas = m_Builder.Find(QStringLiteral("Rgas"), 0);
    if (BuildStateRows())
        BuildPressureCoefficient();
    // Runs whatever BuildStateRows returned, so data with u and v but no pressure or density still
    // get the vector.
    BuildVelocity();
}

// When several fields fit the same quantity, the last one visited wins. The velocity components
// and mach must match exactly, while p, T and r may carry a dash suffix.
void CPrimitiveCatalogue::Classify()
{
    const CVariableManager *registry = CVariableManager::Instance();
    for (qint64 id : registry->CollectSimulationVariables(m_Simulation.GetSimulationId(), false)) {
        const IVariable *variable = registry->FindVariable(id);
        QString quantity;
        QString group;
        // The order counts: the null test guards the calls after it, and SplitFieldName fills
        // group before IsMeanFlowGroup reads it.
        if (!variable || !variable->IsPrimary() || variable->GetDataLocation() != m_nLocation
            || !SplitFieldName(variable->GetName(), quantity, group) || !IsMeanFlowGroup(group))
            continue;
        if (quantity.compare(QLatin1String("u"), Qt::CaseInsensitive) == 0)
            m_U = id;
        else if (quantity.compare(QLatin1String("v"), Qt::CaseInsensitive) == 0)
            m_V = id;
        else if (quantity.compare(QLatin1String("w"), Qt::CaseInsensitive) == 0)
            m_W = id;
        else if (quantity.compare(QLatin1String("mach"), Qt::CaseInsensitive) == 0)
            m_Mach = id;
        else if (IsQuantity(quantity, "p"))
            m_P = id;
        else if (IsQuantity(quantity, "T"))
            m_T = id;
        else if (IsQuantity(quantity, "r"))
            m_Rho = id;
    }
}

bool CPrimitiveCatalogue::BuildStateRows()
{
    // Pressure is never derived, so hasP stays valid throughout; T, Mach and Rho can be filled
    // below and are tested through their members instead.
    const bool hasU = m_U != -1, hasV = m_V != -1, hasW = m_W != -1, hasP = m_P != -1;
    if (hasU && hasV && hasW) {
        m_Vmag = Row("Vmag[Q]", {m_U, m_V, m_W}, "sqrt(<%1> * <%1> + <%2> * <%2> + <%3> * <%3>)",
                     {N(m_U), N(m_V), N(m_W)});
    } else if (hasU && hasV) {
        m_Vmag = Row("Vmag[Q]", {m_U, m_V}, "sqrt(<%1> * <%1> + <%2> * <%2>)", {N(m_U), N(m_V)});
    }
    // Ideal gas law: p = 101325, Rgas = 287 and density 1.225 give about 288.2. This and the
    // density row further down exclude each other, as each needs what the other makes.
    if (m_T == -1 && hasP && m_Rho != -1)
        m_T = Row("T[Q]", {m_P, m_Rho, m_Rgas}, "<%1> / (%2 * <%3>)", {N(m_P), "<Rgas>", N(m_Rho)});
    qint64 c = -1;
    if (m_T != -1)
        c = Row("C[Q]", {m_T, m_Gamma, m_Rgas}, "sqrt(%1 * %2 * <%3>)", {"<gamma>", "<Rgas>", N(m_T)});
    // A Mach number read from the data takes precedence over speed divided by sound speed.
    if (m_Mach == -1 && m_Vmag != -1 && c != -1)
        m_Mach = Row("M[Q]", {m_Vmag, c}, "<%1> / <%2>", {N(m_Vmag), N(c)});
    if (m_T != -1 && m_Mach != -1) {
        Row("T0[Q]", {m_T, m_Mach, m_Gamma}, "<%1> * (1 + %2 * <%3> * <%3>)", {N(m_T), HalfGammaMinusOne, N(m_Mach)});
    }
    // Isentropic total pressure: with gamma 1.4 and Mach 1 the factor is 1.2^3.5, about 1.893.
    if (hasP && m_Mach != -1) {
        Row("P0[Q]", {m_P, m_Mach, m_Gamma}, "<%1> * (1 + %2 * <%3> * <%3>)^(%4)",
            {N(m_P), HalfGammaMinusOne, N(m_Mach), "<gamma> / (<gamma> - 1)"});
    }
    if (m_Rho == -1 && hasP && m_T != -1)
        m_Rho = Row("Rho[Q]", {m_P, m_T, m_Rgas}, "<%1> / (%2 * <%3>)", {N(m_P), "<Rgas>", N(m_T)});

    // Taken only now, so that it also covers a density derived just above.
    const bool hasRho = m_Rho != -1;
    if (!hasP && !hasRho)
        return false;
    // Pressure without density ends the state rows, yet the pressure coefficient needs no density
    // field, hence true.
    if (hasP && !hasRho)
        return true;

    // This energy is per volume; IntE, H and H0 below are per mass, being divided by density.
    if (hasP && m_Vmag != -1) {
        Row("E[Q]", {m_P, m_Rho, m_Vmag, m_Gamma}, "<%1> / %2 + 0.5 * <%3> * <%4> * <%4>",
            {N(m_P), GammaMinusOne, N(m_Rho), N(m_Vmag)});
    }
    if (m_Mach != -1) {
        Row("Rho0[Q]", {m_Rho, m_Mach, m_Gamma}, "<%1> * (1 + %2 * <%3> * <%3>)^(%4)",
            {N(m_Rho), HalfGammaMinusOne, N(m_Mach), "1 / (<gamma> - 1)"});
    }
    if (m_Vmag != -1)
        Row("Qd[Q]", {m_Rho, m_Vmag}, "0.5 * <%1> * <%2> * <%2>", {N(m_Rho), N(m_Vmag)});
    // Density alone was enough for Rho0 and Qd, but the pressure coefficient cannot follow without
    // pressure.
    if (!hasP)
        return false;

    // With p = 100000, density 1 and gamma 1.4, IntE is 250000 and H is 350000.
    const qint64 intE = Row("IntE[Q]", {m_P, m_Rho, m_Gamma}, "<%1> / (%2 * <%3>)",
                            {N(m_P), GammaMinusOne, N(m_Rho)});
    const qint64 h = Row("H[Q]", {intE, m_P, m_Rho}, "<%1> + <%2> / <%3>", {N(intE), N(m_P), N(m_Rho)});
    if (m_Vmag != -1)
        Row("H0[Q]", {h, m_Vmag}, "<%1> + 0.5 * <%2> * <%2>", {N(h), N(m_Vmag)});
    return true;
}

// Relies on m_P being set, which holds because BuildStateRows returns true only with pressure
// present. The free-stream names stand literally in the pattern, so only their ids are passed.
void CPrimitiveCatalogue::BuildPressureCoefficient()
{
    m_Simulation.SeedFreeStreamConstants();
    const qint64 pinf = m_Builder.Find(QStringLiteral("Pinf"), 0);
    const qint64 rhoinf = m_Builder.Find(QStringLiteral("Rhoinf"), 0);
    const qint64 vinf = m_Builder.Find(QStringLiteral("Vinf"), 0);
    if (pinf != -1 && rhoinf != -1 && vinf != -1) {
        Row("Cp[Q]", {m_P, pinf, rhoinf, vinf}, "(<%1> - <Pinf>) / (0.5 * <Rhoinf> * <Vinf> * <Vinf>)",
            {N(m_P)});
    }
}

void CPrimitiveCatalogue::BuildVelocity()
{
    // Only u and v are required; a missing w goes on as -1 in the third component.
    if (m_U == -1 || m_V == -1)
        return;
    const IVector3D components{m_U, m_V, m_W};
    m_Builder.FindOrCreateVector(QStringLiteral("Velocity"), m_nLocation, components);
    m_Simulation.CreateGradientVariables(QString(), m_nLocation, components);
}

} // namespace

// "p@meanflow;x" gives "p" and "meanflow". Without an "@" the outputs stay untouched, but when one
// half is empty they have already been overwritten although the result is false.
bool SplitFieldName(const QString &name, QString &quantity, QString &group)
{
    const int at = name.indexOf(QLatin1Char('@'));
    if (at < 0)
        return false;
    const int end = name.indexOf(QLatin1Char(';'), at + 1);
    quantity = name.left(at).trimmed();
    group = (end < 0 ? name.mid(at + 1) : name.mid(at + 1, end - at - 1)).trimmed();
    return !quantity.isEmpty() && !group.isEmpty();
}

void BuildPrimitiveFlowVariables(ISimulation &simulation)
{
    // A new catalogue for each location keeps ids found among node fields out of the cell-centre
    // rows.
    for (qint32 location : {1, 2})
        CPrimitiveCatalogue(simulation, location).Build();
}
