/*
 * Translates between variable references in formula text, such as "<RU>", and pairs of variable id
 * and time. A table of names is built first from the allowed variables, and the parser matches the
 * text between angle brackets against it. The table and the parser must get the same
 * simulationCompare flag, since the simulation prefix is part of the compared name. The format
 * functions go back from a pair to text.
 */
#include "data/variables/FormulaReferences.h"

#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "data/variables/VariableText.h"

#include <cmath>

ReferenceNameTable BuildReferenceNameTable(const QVector<qint64> &candidateIds, bool simulationCompare)
{
    ReferenceNameTable table;
    for (qint64 id : candidateIds) {
        const IVariable *variable = CVariableManager::Instance()->FindVariable(id);
        if (!variable)
            continue;
        const QString prefix = simulationCompare ? SimulationReferencePrefix(id) : QString();
        table.append(SReferenceName{prefix + variable->GetName(), id});
    }
    return table;
}

QString SimulationReferencePrefix(qint64 variableId)
{
    const IVariable *variable = CVariableManager::Instance()->FindVariable(variableId);
    qint64 number = 0;
    // Only a variable tied to a single simulation gets its number, so one of simulation 3 gives
    // "3@". One that has no simulation or spans several gives "0@", as does an unknown id.
    if (variable && variable->GetSimulationId() != -1 && variable->GetSimulationIds().size() <= 1)
        number = variable->GetSimulationId();
    return QStringLiteral("%1@").arg(number);
}

bool ParseFormulaReference(const QString &text, bool simulationCompare, bool timeCompare,
                           const ReferenceNameTable &table, SVariableInput &input)
{
    int cut = -1;
    if (timeCompare) {
        cut = text.indexOf(QLatin1Char('@'));
        if (simulationCompare && cut != -1)
            cut = text.indexOf(QLatin1Char('@'), cut + 1);
    }
    const QString name = cut == -1 ? text : text.left(cut);
    // A reference without a time gets -1, which the formatter leaves out again.
    const QString timeText = cut == -1 ? QStringLiteral("-1") : text.mid(cut + 1);
    bool ok = false;
    const double time = timeText.toDouble(&ok);
    // The conversion accepts "inf" and "nan" as numbers, so finiteness is tested separately.
    if (!ok || !std::isfinite(time))
        return false;
    for (const SReferenceName &entry : table) {
        // The first entry of the name wins, so the order of the candidate ids decides between
        // variables of equal name.
        if (entry.name == name) {
            input = SVariableInput{double(entry.id), time};
            return true;
        }
    }
    return false;
}

QVector<SFormulaReference> FindFormulaReferences(const QString &text, const ReferenceNameTable &table,
                                                 bool simulationCompare, bool timeCompare)
{
    QVector<SFormulaReference> references;
    int open = text.indexOf(QLatin1Char('<'));
    while (open != -1) {
        const int close = text.indexOf(QLatin1Char('>'), open + 1);
        if (close == -1)
            break;
        SVariableInput input;
        // Empty brackets and names not in the table are passed over without an error, and the
        // search goes on behind the closing bracket.
        if (close > open + 1
            && ParseFormulaReference(text.mid(open + 1, close - open - 1), simulationCompare, timeCompare, table,
                                     input))
            references.append(SFormulaReference{text.mid(open, close - open + 1), input});
        open = text.indexOf(QLatin1Char('<'), close + 1);
    }
    return references;
}

QVector<SVariableInput> ScanFormulaReferences(const QString &text, const ReferenceNameTable &table,
                                              bool simulationCompare, bool timeCompare)
{
    QVector<SVariableInput> inputs;
    for (const SFormulaReference &reference : FindFormulaReferences(text, table, simulationCompare, timeCompare)) {
        // Inputs keep the order of their first appearance, so "<RU>*<RV>+<RU>" gives RU, then RV.
        if (!inputs.contains(reference.input))
            inputs.append(reference.input);
    }
    return inputs;
}

QString FormatFormulaReference(const SVariableInput &input, bool simulationCompare, bool timeCompare)
{
    const qint64 id = qint64(input.id);
    const IVariable *variable = CVariableManager::Instance()->FindVariable(id);
    // An unknown variable gives an empty text, which a caller can tell from a reference, as that
    // has at least its brackets.
    if (!variable)
        return QString();
    const QString prefix = simulationCompare ? SimulationReferencePrefix(id) : QString();
    const QString time = timeCompare && input.time != -1.0 ? QLatin1Char('@') + ExactNumberText(input.time)
                                                           : QString();
    return QStringLiteral("<%1%2%3>").arg(prefix, variable->GetName(), time);
}

QString FormatFormulaToken(const SVariableInput &input)
{
    // The sign of the time is spelled as a letter and the number written without it: id 12 at time
    // 0.5 starts with "ab12bap", and without a time, at -1, with "ab12bam".
    return QStringLiteral("ab%1ba%2%3ab")
        .arg(QString::number(qint64(input.id)), input.time < 0.0 ? QStringLiteral("m") : QStringLiteral("p"),
             ExactNumberText(std::fabs(input.time)));
}
