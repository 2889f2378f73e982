/*
 * Derives flow quantities as formula variables from the conservative fields, once for data
 * location 1 and once for 2. Build finds the fields, seeds the gas constants and then lets
 * BuildFlowState make the variables that the stagnation, energy and pressure coefficient formulas
 * refer to. The steps pass ids to each other through the catalogue's members, which stay -1 until
 * their step has run, so the order of the calls matters.
 */
#include "data/variables/ConservativeFlowVariables.h"

#include "core/simulation/ISimulation.h"
#include "data/variables/CDerivedVariableBuilder.h"

namespace {

// The outer brackets belong to the text, because it is put in front of a product and the
// subtraction must be done first.
const QString GammaMinusOne = QStringLiteral("(<gamma> - 1)");
const QString HalfGammaMinusOne = QStringLiteral("0.5 * (<gamma> - 1)");

// The catalogue of one data location over the fields R, RU, RV, RW (when
// present) and RE behind the prefix.
class CConservativeCatalogue
{
public:
    CConservativeCatalogue(ISimulation &simulation, const QString &prefix, qint32 location)
        : m_Simulation(simulation)
        , m_Builder(simulation)
        , m_Prefix(prefix)
        , m_nLocation(location)
    {
    }

    void Build();

private:
    QString Named(const char *name) const { return m_Prefix + QLatin1String(name); }
    QString N(qint64 id) const { return m_Builder.NameOf(id); }
    // Puts the arguments in place of %1, %2 and so on: "<%1>/<%2>" with RU and R becomes
    // "<RU>/<R>", a formula that refers to both by name.
    QString Fill(const char *pattern, const QStringList &arguments) const
    {
        return CDerivedVariableBuilder::FillTemplate(QLatin1String(pattern), arguments);
    }
    void BuildFlowState();
    void BuildStagnationAndEnergy();

    ISimulation &m_Simulation;
    CDerivedVariableBuilder m_Builder;
    QString m_Prefix;
    qint32 m_nLocation;

    qint64 m_R = -1, m_RU = -1, m_RV = -1, m_RW = -1, m_RE = -1;
    qint64 m_Gamma = -1, m_Rgas = -1;
    qint64 m_U = -1, m_V = -1, m_W = -1, m_Vmag = -1, m_T = -1, m_P = -1, m_C = -1, m_M = -1;
};

void CConservativeCatalogue::Build()
{
    m_R = m_Builder.Find(Named("R"), m_nLocation);
    m_RU = m_Builder.Find(Named("RU"), m_nLocation);
    m_RV = m_Builder.Find(Named("RV"), m_nLocation);
    m_RW = m_Builder.Find(Named("RW"), m_nLocation);
    m_RE = m_Builder.Find(Named("RE"), m_nLocation);
    // A missing RW is accepted and means two-dimensional data. The test comes before the seeding,
    // so a location without the fields adds no constants either.
    if (m_R == -1 || m_RU == -1 || m_RV == -1 || m_RE == -1)
        return;

    // The constants must exist before the two lookups, and the formulas made below refer to them
    // by name at location 0.
    m_Simulation.SeedGasConstants();
    m_Gamma = m_Builder.Find(QStringLiteral("gamma"), 0);
    m_Rgas = m_Builder.Find(QStringLiteral("Rgas"), 0);

    BuildFlowState();
    BuildStagnationAndEnergy();

    m_Simulation.SeedFreeStreamConstants();
    const qint64 pinf = m_Builder.Find(QStringLiteral("Pinf"), 0);
    const qint64 rhoinf = m_Builder.Find(QStringLiteral("Rhoinf"), 0);
    const qint64 vinf = m_Builder.Find(QStringLiteral("Vinf"), 0);
    if (pinf != -1 && rhoinf != -1 && vinf != -1) {
        // The pressure difference over the free stream's dynamic pressure: P 120, Pinf 100, Rhoinf
        // 1 and Vinf 10 give 20 / 50 = 0.4.
        m_Builder.Build(Named("Cp[Q]"), m_nLocation, {m_P, pinf, rhoinf, vinf},
                        Fill("(<%1> - <Pinf>) / (0.5 * <Rhoinf> * <Vinf> * <Vinf>)", {N(m_P)}));
    }

    // Without RW, both m_W and m_RW are still -1 here, the mark of a missing component.
    const IVector3D velocity{m_U, m_V, m_W};
    m_Builder.FindOrCreateVector(Named("Velocity"), m_nLocation, velocity);
    m_Builder.FindOrCreateVector(Named("Momentum"), m_nLocation, IVector3D{m_RU, m_RV, m_RW});
    m_Simulation.CreateGradientVariables(m_Prefix, m_nLocation, velocity);
}

void CConservativeCatalogue::BuildFlowState()
{
    const bool threeD = m_RW != -1;
    // Every name is set before any formula: T[Q] refers to P[Q], made after it.
    struct SSlot
    {
        // Each slot points at the member that receives the id, so one loop can fill them all and W
        // is simply absent in two dimensions.
        const char *name;
        qint64 *id;
    };
    QVector<SSlot> names{{"U[Q]", &m_U}, {"V[Q]", &m_V}};
    if (threeD)
        names.append({"W[Q]", &m_W});
    names << SSlot{"Vmag[Q]", &m_Vmag} << SSlot{"T[Q]", &m_T} << SSlot{"P[Q]", &m_P} << SSlot{"C[Q]", &m_C}
          << SSlot{"M[Q]", &m_M};
    for (const SSlot &slot : names)
        *slot.id = m_Builder.FindOrCreateFormula(Named(slot.name), m_nLocation);
    for (const SSlot &slot : names)
        m_Builder.Name(*slot.id, Named(slot.name));

    // The id list says what the formula depends on and does not follow the numbering of the
    // template: R comes first in it, yet is the divisor %2.
    m_Builder.Define(m_U, {m_R, m_RU}, Fill("<%1>/<%2>", {N(m_RU), N(m_R)}));
    m_Builder.Define(m_V, {m_R, m_RV}, Fill("<%1>/<%2>", {N(m_RV), N(m_R)}));
    if (threeD) {
        m_Builder.Define(m_W, {m_R, m_RW}, Fill("<%1>/<%2>", {N(m_RW), N(m_R)}));
        // The speed comes straight from the momenta, dividing by the density once: RU 6, RV 3, RW
        // 2 and R 2 give sqrt(49) / 2 = 3.5.
        m_Builder.Define(m_Vmag, {m_R, m_RU, m_RV, m_RW},
                         Fill("sqrt(<%1> * <%1> + <%2> * <%2> + <%3> * <%3>) / <%4>",
                              {N(m_RU), N(m_RV), N(m_RW), N(m_R)}));
        // Takes the kinetic energy out of the total energy: with R 1, RU 2, RV and RW 0, RE 10 and
        // gamma 1.4 this is 0.4 * (10 - 2) = 3.2.
        m_Builder.Define(m_P, {m_R, m_RU, m_RV, m_RW, m_RE, m_Gamma},
                         Fill("%1 * (<%2> - 0.5 * (<%3> * <%3> + <%4> * <%4> + <%5> * <%5>) / <%6>)",
                              {GammaMinusOne, N(m_RE), N(m_RU), N(m_RV), N(m_RW), N(m_R)}));
    } else {
        m_Builder.Define(m_P, {m_R, m_RU, m_RV, m_RE, m_Gamma},
                         Fill("%1 * (<%2> - 0.5 * (<%3> * <%3> + <%4> * <%4>) / <%5>)",
                              {GammaMinusOne, N(m_RE), N(m_RU), N(m_RV), N(m_R)}));
        m_Builder.Define(m_Vmag, {m_R, m_RU, m_RV},
                         Fill("sqrt(<%1> * <%1> + <%2> * <%2>) / <%3>", {N(m_RU), N(m_RV), N(m_R)}));
    }
    // Temperature rests on P, the speed of sound on T, and the Mach number on C and Vmag.
    // Constants are passed with their own angle brackets, so their placeholders have none.
    m_Builder.Define(m_T, {m_P, m_R, m_Rgas}, Fill("<%1> / (%2 * <%3>)", {N(m_P), "<Rgas>", N(m_R)}));
    m_Builder.Define(m_C, {m_T, m_Gamma, m_Rgas}, Fill("sqrt(%1 * %2 * <%3>)", {"<gamma>", "<Rgas>", N(m_T)}));
    m_Builder.Define(m_M, {m_C, m_Vmag}, Fill("<%1> / <%2>", {N(m_Vmag), N(m_C)}));
}

void CConservativeCatalogue::BuildStagnationAndEnergy()
{
    const qint64 t0 = m_Builder.FindOrCreateFormula(Named("T0[Q]"), m_nLocation);
    const qint64 p0 = m_Builder.FindOrCreateFormula(Named("P0[Q]"), m_nLocation);
    m_Builder.Name(t0, Named("T0[Q]"));
    m_Builder.Name(p0, Named("P0[Q]"));
    // At Mach 1 and gamma 1.4 the factor is 1 + 0.2 = 1.2, so T 300 gives T0 360.
    m_Builder.Define(t0, {m_T, m_M, m_Gamma},
                     Fill("<%1> * (1 + %2 * <%3> * <%3>)", {N(m_T), HalfGammaMinusOne, N(m_M)}));
    // The pattern brackets the exponent, since the power would otherwise take only the first term
    // of the quotient. For gamma 1.4 it is 3.5 here and 2.5 for the density below.
    m_Builder.Define(p0, {m_P, m_M, m_Gamma},
                     Fill("<%1> * (1 + %2 * <%3> * <%3>)^(%4)",
                          {N(m_P), HalfGammaMinusOne, N(m_M), "<gamma> / (<gamma> - 1)"}));

    m_Builder.Build(Named("Rho0[Q]"), m_nLocation, {m_R, m_M, m_Gamma},
                    Fill("<%1> * (1 + %2 * <%3> * <%3>)^(%4)",
                         {N(m_R), HalfGammaMinusOne, N(m_M), "1 / (<gamma> - 1)"}));
    m_Builder.Build(Named("Qd[Q]"), m_nLocation, {m_R, m_Vmag},
                    Fill("0.5 * <%1> * <%2> * <%2>", {N(m_R), N(m_Vmag)}));
    // The next two formulas build on this one, so the order is fixed. H adds P / R, and H0 puts
    // back the kinetic energy subtracted here: RE 10, R 2, Vmag 2 and P 4 give 3, then 5, then 7.
    const qint64 intE = m_Builder.Build(Named("IntE[Q]"), m_nLocation, {m_RE, m_R, m_Vmag},
                                        Fill("<%1> / <%2> - 0.5 * <%3> * <%3>", {N(m_RE), N(m_R), N(m_Vmag)}));
    const qint64 h = m_Builder.Build(Named("H[Q]"), m_nLocation, {intE, m_P, m_R},
                                     Fill("<%1> + <%2> / <%3>", {N(intE), N(m_P), N(m_R)}));
    m_Builder.Build(Named("H0[Q]"), m_nLocation, {h, m_Vmag}, Fill("<%1> + 0.5 * <%2> * <%2>", {N(h), N(m_Vmag)}));
}

} // namespace

void BuildConservativeFlowVariables(ISimulation &simulation, const QString &prefix)
{
    for (qint32 location : {1, 2})
        CConservativeCatalogue(simulation, prefix, location).Build();
}
