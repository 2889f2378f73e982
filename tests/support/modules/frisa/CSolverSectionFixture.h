#pragma once

#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "support/modules/frisa/CGlobalLogFixture.h"

#include <QPointF>
#include <QVariant>

#include <string>
#include <utility>
#include <vector>

// A key with the value a reader should leave: an integer, double, flag or
// point, by the type of the value.
using SExpectedKey = std::pair<const char *, QVariant>;

// One row of a solver-section reader's table: the section's lines, the keys
// they give and the keys they remove (prefix "zone:" addresses the zone "z1"
// of the run, which the table's set-up may give entries first).
struct SSolverSectionCase {
    const char *name;
    QStringList lines;
    std::vector<SExpectedKey> keys = {};
    std::vector<const char *> removed = {};
    std::vector<SExpectedKey> setUp = {};
    // The section the rows of a table share.
    const char *header = nullptr;
    bool (CFrisaSimulation::*reader)() = nullptr;
};

std::string SolverSectionCaseName(const ::testing::TestParamInfo<SSolverSectionCase> &info);
// The rows of one reader's table, each given the section and the reader.
std::vector<SSolverSectionCase> SolverSectionCases(const char *header, bool (CFrisaSimulation::*reader)(),
                                                   std::vector<SSolverSectionCase> cases);

// A run of the zones "z1" and "z2" whose log holds the section; the zones
// are read from it before the reader runs.
class CSolverSectionFixture : public CGlobalLogFixture
{
protected:
    using Reader = bool (CFrisaSimulation::*)();

    // Writes the set-up keys, the run with the section (no lines: no section)
    // and runs the reader; false when a step fails.
    bool RunSection(const QString &header, const SSolverSectionCase &c, Reader reader);
    void ExpectKeys(const SSolverSectionCase &c);

    CDataPack &Pack(QString &key);
    static bool HasEntry(const CDataPack &pack, const QString &key);
    static void Store(CDataPack &pack, const QString &key, const QVariant &value);
};

// A table row: its section written and read, then its keys compared.
class CSolverSectionTest : public CSolverSectionFixture, public ::testing::WithParamInterface<SSolverSectionCase>
{
};
