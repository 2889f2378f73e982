#pragma once

#include "support/gui/CScriptedPromptService.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

#include <gtest/gtest.h>

class CFrisaTestSimulation;
class CSolver;

// A registered Frisa simulation whose solver pack a test writes as the
// solver part of an input file, with the module's help texts and species
// table loaded and prompts answered by script.
class CFrisaSectionsFixture : public ::testing::Test
{
public:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    CSolver &Solver();
    // An empty pack, still of the simulation.
    void ClearSolver();

    // The text of the part and whether it was written.
    QString Written(int part, bool *written = nullptr, const QVector<qint64> &excludedIds = {});
    // The lines of the whole file's solver part that begin with the prefix,
    // in order.
    QStringList LinesStartingWith(const QString &prefix);

    // A case of a table: settings stored into an empty pack, and the lines
    // of the file that then begin with the prefix.
    struct SLinesCase
    {
        const char *name;
        std::function<void(CSolver &)> arrange;
        const char *prefix;
        QStringList lines;
    };
    void CheckLines(const SLinesCase &c);

    CScriptedPromptService m_Prompts;
    CFrisaTestSimulation *m_pSimulation = nullptr;
};
