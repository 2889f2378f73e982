/*
 * Runs one table row against the reader of a solver section and checks what is left in the data
 * packs. RunSection writes a log with two zones and the row's lines, reads it, stores the set-up
 * keys and calls the reader. ExpectKeys then compares the expected keys and checks that the
 * removed ones are gone. Both reach the solver or the first zone through Pack, so RunSection has
 * to succeed before ExpectKeys is used.
 */
#include "support/modules/frisa/CSolverSectionFixture.h"

#include "modules/frisa/model/zones/CZone.h"

std::string SolverSectionCaseName(const ::testing::TestParamInfo<SSolverSectionCase> &info)
{
    // GoogleTest makes this part of the test's name, so the names within a table have to be unique
    // and without spaces or punctuation.
    return info.param.name;
}

std::vector<SSolverSectionCase> SolverSectionCases(const char *header, bool (CFrisaSimulation::*reader)(),
                                                   std::vector<SSolverSectionCase> cases)
{
    for (SSolverSectionCase &c : cases) {
        c.header = header;
        c.reader = reader;
    }
    return cases;
}

CDataPack &CSolverSectionFixture::Pack(QString &key)
{
    // The prefix is cut from the caller's string: "zone:abc" becomes "abc" and selects the first
    // zone, while "abc" alone stays as it is and selects the solver. Callers pass a copy of the
    // key and use it afterwards.
    if (key.startsWith(QStringLiteral("zone:"))) {
        key.remove(0, 5);
        return *Items<CZone>().at(0);
    }
    return m_pSimulation->GetSolver();
}

bool CSolverSectionFixture::HasEntry(const CDataPack &pack, const QString &key)
{
    // A pack in text mode keeps every value as its text.
    if (pack.GetString(key, QStringLiteral("-")) != QStringLiteral("-"))
        return true;
    if (pack.TextModeFlag)
        return false;
    // An entry shows itself by a result other than the unlikely default passed in, so expected
    // values should not equal these defaults. For a flag, two opposite defaults give the same
    // answer only when a value is stored.
    const QPointF none(-7.25, -7.25);
    return pack.GetDouble(key, -7.25) != -7.25 || pack.GetInt(key, -725) != -725 ||
           pack.GetBool(key, true) == pack.GetBool(key, false) || pack.GetPointF(key, none) != none;
}

void CSolverSectionFixture::Store(CDataPack &pack, const QString &key, const QVariant &value)
{
    // Flags and numbers get a default that differs from the value: 5 goes with 6, 2.5 with 3.5 and
    // true with false.
    switch (value.userType()) {
    case QMetaType::Bool:
        pack.SetBool(key, value.toBool(), !value.toBool());
        break;
    case QMetaType::Double:
        pack.SetDouble(key, value.toDouble(), value.toDouble() + 1.0);
        break;
    case QMetaType::QPointF:
        pack.SetPointF(key, value.toPointF(), QPointF());
        break;
    case QMetaType::QString:
        pack.SetString(key, value.toString(), QString());
        break;
    default:
        pack.SetInt(key, value.toLongLong(), value.toLongLong() + 1);
    }
}

bool CSolverSectionFixture::RunSection(const QString &header, const SSolverSectionCase &c, Reader reader)
{
    CFrisaRunWriter run;
    run.Zone("z1", {2, 2, 2}).Zone("z2", {2, 2, 2});
    if (!c.lines.isEmpty())
        run.Section(header, c.lines);
    // The zones have to be read before the set-up keys are stored, because Pack takes the first
    // zone from the list without checking that there is one.
    if (!ReadRun(run) || !m_pSimulation->ReadBoundaryConditions(false) || Items<CZone>().isEmpty())
        return false;
    for (const SExpectedKey &key : c.setUp) {
        QString name = QLatin1String(key.first);
        Store(Pack(name), name, key.second);
    }
    return (m_pSimulation->*reader)();
}

void CSolverSectionFixture::ExpectKeys(const SSolverSectionCase &c)
{
    for (const SExpectedKey &key : c.keys) {
        QString name = QLatin1String(key.first);
        const CDataPack &pack = Pack(name);
        SCOPED_TRACE(key.first);
        EXPECT_TRUE(HasEntry(pack, name));
        switch (key.second.userType()) {
        case QMetaType::Bool:
            // The default is the opposite of the expected flag, so a missing entry cannot pass as
            // a match.
            EXPECT_EQ(pack.GetBool(name, !key.second.toBool()), key.second.toBool());
            break;
        case QMetaType::Double:
            EXPECT_DOUBLE_EQ(pack.GetDouble(name, -7.25), key.second.toDouble());
            break;
        case QMetaType::QPointF:
            EXPECT_EQ(pack.GetPointF(name, QPointF()), key.second.toPointF());
            break;
        case QMetaType::QString:
            EXPECT_EQ(pack.GetString(name, QString()).toStdString(), key.second.toString().toStdString());
            break;
        default:
            EXPECT_EQ(pack.GetInt(name, -725), key.second.toLongLong());
        }
    }
    for (const char *key : c.removed) {
        QString name = QLatin1String(key);
        // HasEntry takes the name by reference, so it sees the key after Pack has cut the prefix,
        // whichever argument is evaluated first.
        EXPECT_FALSE(HasEntry(Pack(name), name)) << key;
    }
}
