/*
 * Covers the text forms of a formula input, which SVariableInput holds as a variable id and a
 * time, with -1 for no time given. FormatFormulaToken writes the internal token and
 * FormatFormulaReference the bracketed form for display. ParseFormulaReference and
 * ScanFormulaReferences go from text back to inputs through a table from BuildReferenceNameTable.
 * The table and the parse have to be given the same simulation flag, since it decides whether
 * names carry a simulation number.
 */
#include "data/variables/CExpressionVariable.h"
#include "data/variables/FormulaReferences.h"
#include "data/variables/IVariable.h"

#include "support/data/VariableBuilders.h"

#include <gtest/gtest.h>

namespace
{

class FormulaReferencesTest : public VariableTest
{
};

TEST(FormulaTokenTest, NamesTheInputByIdAndSignedTime)
{
    struct SCase
    {
        SVariableInput input;
        const char *token;
    };
    // A token has letters, digits and a decimal point but no sign character: "m" marks a negative
    // time and "p" zero or a positive one. Id 3 at -2.25 gives "ab3ba", then "m2.25", then "ab".
    // The seven-digit id must be written out in full, not in exponent form.
    const SCase cases[] = {
        {{12, -1}, "ab12bam1ab"},
        {{12, 0.5}, "ab12bap0.5ab"},
        {{12, 0}, "ab12bap0ab"},
        {{3, -2.25}, "ab3bam2.25ab"},
        // Digits past the sixth keep distinct times apart.
        {{7, 0.1234567}, "ab7bap0.1234567ab"},
        {{1234567, -1}, "ab1234567bam1ab"},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(FormatFormulaToken(c.input), c.token);
}

TEST_F(FormulaReferencesTest, ParsesByTheComparisonFlags)
{
    const qint64 simulation = OpenTestSimulation();
    IVariable *p = MakeField(simulation, "P");
    // The name itself contains an "@", which must not be taken for a time separator when times are
    // not compared.
    IVariable *spaced = MakeField(simulation, "u@meanflow");
    const double id = double(p->GetId());
    const QString number = QString::number(simulation);
    struct SCase
    {
        QString text;
        bool simulationCompare;
        bool timeCompare;
        bool parses;
        SVariableInput input;
    };
    const SCase cases[] = {
        {"P", false, false, true, {id, -1}},
        {"P@0.5", false, false, false, {}},
        {"P@0.5", false, true, true, {id, 0.5}},
        {"P@", false, true, false, {}},
        {"P@late", false, true, false, {}},
        {"P@nan", false, true, false, {}},
        {number + "@P", true, false, true, {id, -1}},
        {number + "@P@0.25", true, true, true, {id, 0.25}},
        {number + "@P", true, true, true, {id, -1}},
        {"P", true, false, false, {}},
        {"Q", false, false, false, {}},
        {"u@meanflow", false, false, true, {double(spaced->GetId()), -1}},
    };
    for (bool simulationCompare : {false, true}) {
        // Id 999 belongs to no variable and is left out, hence a table of two.
        const ReferenceNameTable table = BuildReferenceNameTable({p->GetId(), spaced->GetId(), 999},
                                                                 simulationCompare);
        ASSERT_EQ(table.size(), 2);
        for (const SCase &c : cases) {
            if (c.simulationCompare != simulationCompare)
                continue;
            SVariableInput input;
            EXPECT_EQ(ParseFormulaReference(c.text, c.simulationCompare, c.timeCompare, table, input), c.parses)
                << qPrintable(c.text);
            if (c.parses) {
                // The input is compared just for texts that parse; its content after a failure is
                // left open.
                EXPECT_EQ(input, c.input) << qPrintable(c.text);
            }
        }
    }
}

TEST_F(FormulaReferencesTest, ScanKeepsDistinctInputsInOrderOfAppearance)
{
    IVariable *a = MakeField(-1, "a");
    IVariable *b = MakeField(-1, "b");
    const ReferenceNameTable table = BuildReferenceNameTable({a->GetId(), b->GetId()}, false);
    const double ida = double(a->GetId());
    const double idb = double(b->GetId());

    struct SCase
    {
        const char *text;
        QVector<SVariableInput> inputs;
    };
    // An input is the pair of variable and time: the repeated "<b>" is dropped, while "<a@1>",
    // "<a@2>" and "<a>" count as three. Empty brackets, unknown names and an unclosed bracket
    // yield nothing and do not stop the scan.
    const SCase cases[] = {
        {"<b> + <a> * <b>", {{idb, -1}, {ida, -1}}},
        {"<a@1> + <a@2> + <a@1> + <a>", {{ida, 1}, {ida, 2}, {ida, -1}}},
        {"<a@0.1234567> - <a@0.1234568>", {{ida, 0.1234567}, {ida, 0.1234568}}},
        {"1 <> 2 + <a>", {{ida, -1}}},
        {"<c> + <a", {}},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(ScanFormulaReferences(c.text, table, false, true), c.inputs) << c.text;
}

TEST_F(FormulaReferencesTest, DisplayFormCarriesPrefixAndTime)
{
    const qint64 first = OpenTestSimulation();
    const qint64 second = OpenTestSimulation();
    IVariable *p = MakeField(second, "P");
    IVariable *q = MakeField(first, "Q");
    IVariable *shared = MakeField(-1, "k");
    const double id = double(p->GetId());
    EXPECT_EQ(FormatFormulaReference({id, -1}, false, false), "<P>");
    // A time is left out without the time flag, and a time of -1 is left out even with it.
    EXPECT_EQ(FormatFormulaReference({id, 0.5}, false, false), "<P>");
    EXPECT_EQ(FormatFormulaReference({id, 0.5}, false, true), "<P@0.5>");
    EXPECT_EQ(FormatFormulaReference({id, -1}, false, true), "<P>");
    EXPECT_EQ(FormatFormulaReference({id, 0.1234567}, true, true), QString("<%1@P@0.1234567>").arg(second));
    // A variable that belongs to no simulation is shown with the number 0.
    EXPECT_EQ(FormatFormulaReference({double(shared->GetId()), -1}, true, false), "<0@k>");
    // An id without a variable gives an empty text rather than empty brackets.
    EXPECT_EQ(FormatFormulaReference({999, -1}, false, false), "");

    // A variable over both simulations takes the number 0.
    IVariable *spanning = MakeFormula(second, "d", {p->GetId(), q->GetId()},
                                      QString("<%1@P> - <%2@Q>").arg(second).arg(first), true, false);
    EXPECT_EQ(FormatFormulaReference({double(spanning->GetId()), -1}, true, false), "<0@d>");
}

} // namespace
