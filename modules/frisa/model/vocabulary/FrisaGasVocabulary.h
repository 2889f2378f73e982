#pragma once

#include <QStringList>
#include <QVector>
#include <QtGlobal>

// Option families of the multi-component gas model ("Vrek." keys of the
// solver pack): captions by stored value, solver keywords by stored value,
// and the display order of the captions.

const QStringList &FrisaMCGPresetNames();
const QVector<int> &FrisaMCGPresetValues();

const QStringList &FrisaChemicalKineticsNames();
const QStringList &FrisaChemicalKineticsKeywords();
const QVector<int> &FrisaChemicalKineticsValues();

const QStringList &FrisaChemicalEquillibriumNames();
const QStringList &FrisaChemicalEquillibriumKeywords();
const QVector<int> &FrisaChemicalEquillibriumValues();

const QStringList &FrisaThermalRelaxationNames();
const QStringList &FrisaThermalRelaxationKeywords();
const QVector<int> &FrisaThermalRelaxationValues();

const QStringList &FrisaThermodynamicalPropertiesNames();
const QVector<int> &FrisaThermodynamicalPropertiesValues();

const QStringList &FrisaTransportModelNames();
const QStringList &FrisaTransportModelKeywords();
const QVector<int> &FrisaTransportModelValues();

const QStringList &FrisaViscousModelNames();
const QStringList &FrisaViscousModelKeywords();
const QVector<int> &FrisaViscousModelValues();

const QStringList &FrisaMassDiffusionNames();
const QStringList &FrisaMassDiffusionKeywords();
const QStringList &FrisaMassDiffusionNumberKeywords();
const QVector<int> &FrisaMassDiffusionValues();

const QStringList &FrisaNeqSchemeNames();
const QVector<int> &FrisaNeqSchemeValues();

const QStringList &FrisaNeqLimiterNames();
const QVector<int> &FrisaNeqLimiterValues();

// The chemical components, filled once from the module's species table: the
// 11 air species first, then the table's species. A component is its index
// here. Empty until the table is loaded.
const QStringList &FrisaComponentNames();
// Indexes in FrisaComponentNames of N2, O2, NO, N, O and of the 11 air
// species N2, O2, NO, N, O, N2+, O2+, NO+, N+, O+, e (-1 for a missing one).
const QVector<qint64> &FrisaAir5SpeciesIndexes();
const QVector<qint64> &FrisaAir11SpeciesIndexes();
