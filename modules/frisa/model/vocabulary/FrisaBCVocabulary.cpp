/*
 * Supplies the captions and input-file keywords of boundary conditions and translates variable
 * names between the two. Lists that belong together are matched by index alone, so an entry must
 * be added, moved or removed in both at once. The lists are built on first use and returned by
 * reference, while the sub-type functions that depend on the face return new lists.
 */
#include "modules/frisa/model/vocabulary/FrisaBCVocabulary.h"

namespace
{
QString Translate(const QStringList &from, const QStringList &to, const QString &word)
{
    const int index = int(from.indexOf(word));
    // indexOf gives -1 for an unknown word; the upper bound covers a target list shorter than the
    // source.
    return index >= 0 && index < to.size() ? to.at(index) : QString();
}
} // namespace

const QStringList &FrisaBCTypeNames()
{
    static const QStringList names{"Wall",  "Farfield", "Symmetry", "Axis", "Periodic",
                                   "Omesh", "Emesh",    "Intake",   "None", "Pressure Inlet"};
    return names;
}

const QStringList &FrisaBCTypeKeywords()
{
    static const QStringList keywords{"walls", "far.field", "symmetry", "axis", "periodic",
                                      "omesh", "emesh",     "intake",   "none", "pressure.inlet"};
    return keywords;
}

const QStringList &FrisaBCWallSubTypeNames()
{
    static const QStringList names{"Impermeable", "No Slip", "Default"};
    return names;
}

const QStringList &FrisaBCFarfieldSubTypeNames()
{
    static const QStringList names{"Riemann",       "Turkel",        "Fixed",          "Extrapolation",
                                   "Riemann Inlet", "Riemann Outlet", "Turkel Inlet",  "Turkel Outlet",
                                   "Inlet / Outlet", "Inlet",        "Outlet"};
    return names;
}

QStringList FrisaBCEmeshSubTypeNames(unsigned face)
{
    // The parameter is unsigned, so a face of -1 arrives as a huge number and is refused here too.
    if (face > 5)
        return {};
    static const char *const axes[] = {"Emesh.I", "Emesh.J", "Emesh.K"};
    // Two faces share a direction: face 3 (Jmax) gives 1, so the result is Emesh.K, then Emesh.I.
    const unsigned direction = face / 2;
    return {QString::fromLatin1(axes[(direction + 1) % 3]), QString::fromLatin1(axes[(direction + 2) % 3])};
}

QStringList FrisaBCSubTypeNames(unsigned bcType, unsigned face)
{
    // The case numbers are indices into FrisaBCTypeNames: 0 Wall, 1 Farfield, 6 Emesh. Reordering
    // that list means changing them as well.
    switch (bcType) {
    case 0:
        return FrisaBCWallSubTypeNames();
    case 1:
        return FrisaBCFarfieldSubTypeNames();
    case 6:
        return FrisaBCEmeshSubTypeNames(face);
    default:
        return {};
    }
}

const QStringList &FrisaBCVariableNames()
{
    static const QStringList names{"Vx",           "Vy",       "Vz",    "Temperature",   "Pressure",
                                   "Flux",         "GasFraction", "VaporFraction", "VibTemperature", "VibFlux",
                                   "TurbIntensity", "MuT",     "RhoQ",  "Emissivity"};
    return names;
}

const QStringList &FrisaBCVariableKeywords()
{
    static const QStringList keywords{"u", "v", "w", "T", "p", "q", "pg", "vp", "Tv", "qv", "ti", "mt", "rq", "rad.eq"};
    return keywords;
}

QString FrisaBCVariableNameFromKeyword(const QString &keyword)
{
    // "Tv" gives "VibTemperature", while "tv" finds nothing.
    return Translate(FrisaBCVariableKeywords(), FrisaBCVariableNames(), keyword);
}

QString FrisaBCVariableKeywordFromName(const QString &name)
{
    return Translate(FrisaBCVariableNames(), FrisaBCVariableKeywords(), name);
}
