/*
 * Parses small species listings from memory and checks the resulting name list and the two air
 * index lists. The air species stand first in Names and the species found in the text follow in
 * file order. A failed open must leave a filled table as it was, while a second read must start
 * afresh.
 */
#include "io/text/SSpeciesTable.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace
{
SSpeciesTable Read(const QString &text)
{
    QString copy = text;
    QTextStream in(&copy);
    SSpeciesTable table;
    table.Read(in);
    return table;
}

// Positions in Names, not counts: they hold for any input because the air species come before
// whatever the text adds.
const QVector<qint64> kAir5{0, 1, 2, 3, 4};
const QVector<qint64> kAir11{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
} // namespace

TEST(SpeciesTableTest, OnlyNewSpeciesHeadersAddNames)
{
    struct Case
    {
        const char *name;
        QString text;
        QStringList added;
    };
    // The name ends at the first blank, so "CO2,x" carries its comma and is dropped, while
    // "Al2O3(a)" stays. "END PRODUCTS" is a section end, but lowercase "end" counts as a species.
    const Case cases[] = {
        {"a header adds the text before its first blank", "CO2     carbon dioxide\n", {"CO2"}},
        {"a header without blanks adds the whole line", "Ar\n", {"Ar"}},
        {"a qualified name is skipped", "CO2,x   variant\nAl2O3(a)  solid\n", {"Al2O3(a)"}},
        {"an air species is not added again", "O2   oxygen\nN2+  ion\ne    electron\n", {}},
        {"record lines, section ends and empty lines add nothing",
         "H2O   water\n 1 tpis89 H   2.00O   1.00\n-1.0D+00 2.0D+00\nEND PRODUCTS\n\nEND REACTANTS\n", {"H2O"}},
        {"a name heading two records is listed twice", "OH  a\n 2\nOH  b\n", {"OH", "OH"}},
        {"letter case decides", "end of table\no2 lower\n", {"end", "o2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const SSpeciesTable table = Read(c.text);
        EXPECT_EQ(table.Names, SSpeciesTable::AirSpecies() + c.added);
        EXPECT_EQ(table.Air5Indexes, kAir5);
        EXPECT_EQ(table.Air11Indexes, kAir11);
    }
}

TEST(SpeciesTableTest, AFileThatDoesNotOpenChangesNothing)
{
    SSpeciesTable table;
    table.Names = QStringList{"kept"};
    EXPECT_FALSE(table.ReadFile(QStringLiteral("/nonexistent/thermo.inp")));
    EXPECT_EQ(table.Names, QStringList{"kept"});
    EXPECT_TRUE(table.Air5Indexes.isEmpty());
}

TEST(SpeciesTableTest, ReadingAgainRebuildsTheAirIndexes)
{
    SSpeciesTable table = Read("CO2  carbon dioxide\n");
    QString text = QStringLiteral("H2O  water\n");
    QTextStream in(&text);
    // The table still holds CO2 here; a read that appended would keep it and list the air species
    // twice.
    table.Read(in);
    EXPECT_EQ(table.Names, SSpeciesTable::AirSpecies() + QStringList{"H2O"});
    EXPECT_EQ(table.Air5Indexes, kAir5);
    EXPECT_EQ(table.Air11Indexes, kAir11);
}
