/*
 * Builds the help list for vector, tensor and differential functions by joining the parser's
 * function tables with the texts kept here. FormulaFunctionInfos flattens the tables, and
 * FormulaHelpText sorts that list into groups and attaches each description by name. The scalar
 * built-ins are not part of it.
 */
#include "data/formula/FormulaHelp.h"

#include "data/formula/FormulaFunctionTables.h"

#include <algorithm>

namespace {

struct SFunctionGroup {
    const char *name;
    bool advanced;
};

// The position of a row is the group id that the shape function table refers to, so reordering
// rows here moves functions to other headings. Row 0 is also fixed as the group of curl, div and
// grad.
const SFunctionGroup FunctionGroupTable[] = {
    {"Differential", false},
    {"Vector", false},
    {"Turbulence", false},
    {"Tensor", true},
};

struct SFunctionHelpText {
    const char *name;
    const char *description;
};

// Searched from the top by name, so the order is free. A function without a row here is left out
// of the help list.
const SFunctionHelpText FunctionHelpTexts[] = {
    {"curl", "Curl (vorticity) of a vector variable -> vector"},
    {"div", "Divergence of a vector variable -> scalar"},
    {"grad", "Gradient of a variable: scalar -> vector, vector -> tensor"},
    {"cosangle", "Cosine of the angle between two vectors, -1 to 1; 0 where either vanishes. For velocity and "
                 "vorticity this is normalized helicity"},
    {"cross", "Cross product of two vectors -> vector"},
    {"dot", "Dot product of two vectors -> scalar"},
    {"mag", "Length of a vector -> scalar"},
    {"outer", "Outer product of two vectors -> tensor"},
    {"vec", "Build a vector from three scalars"},
    {"x", "X component of a vector"},
    {"y", "Y component of a vector"},
    {"z", "Z component of a vector"},
    {"lambda2", "Lambda2 of a velocity-gradient tensor -> scalar"},
    {"q", "Q-criterion of a velocity-gradient tensor -> scalar"},
    {"vort", "Vorticity from a velocity-gradient tensor -> vector"},
    {"det", "Determinant of a tensor -> scalar"},
    {"eig", "Eigenvalues of a tensor's SYMMETRIC part, largest first -> vector"},
    {"norm", "Frobenius norm of a tensor -> scalar"},
    {"skew", "Antisymmetric part (spin) of a tensor -> tensor"},
    {"sym", "Symmetric part (strain rate) of a tensor -> tensor"},
    {"trace", "Trace of a tensor -> scalar"},
    {"transpose", "Transpose of a tensor -> tensor"},
};

QString ToQString(std::string_view text)
{
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromLatin1(text.data(), int(text.size()));
}

} // namespace

QList<SFormulaFunctionInfo> FormulaFunctionInfos()
{
    QList<SFormulaFunctionInfo> infos;
    for (const SDifferentialFunction &function : DifferentialFunctionTable) {
        SFormulaFunctionInfo info;
        info.name = ToQString(function.name);
        info.arity = 1;
        // The shape depends on the variable, so both the argument and the result are marked -1.
        // The other two argument shapes keep their default of 0.
        info.argumentShapes[0] = -1;
        info.resultShape = -1;
        info.groupId = 0;
        infos.append(info);
    }
    for (const SShapeFunction &function : ShapeFunctionTable) {
        SFormulaFunctionInfo info;
        info.name = ToQString(function.name);
        info.arity = function.arity;
        for (int i = 0; i < 3; ++i)
            info.argumentShapes[i] = function.argumentShapes[i];
        info.resultShape = function.resultShape;
        info.groupId = function.group;
        infos.append(info);
    }
    return infos;
}

QList<SFormulaHelpEntry> FormulaHelpText()
{
    const QList<SFormulaFunctionInfo> infos = FormulaFunctionInfos();
    QList<SFormulaHelpEntry> entries;
    const int groupCount = int(sizeof(FunctionGroupTable) / sizeof(FunctionGroupTable[0]));
    // Running through all functions once per group keeps table order within a group. A function
    // whose group id has no row in the table would not appear.
    for (int group = 0; group < groupCount; ++group) {
        for (const SFormulaFunctionInfo &info : infos) {
            if (info.groupId != group)
                continue;
            const QString description = FormulaFunctionDescription(info.name);
            if (description.isEmpty())
                continue;
            SFormulaHelpEntry entry;
            entry.name = info.name;
            // One comma fewer than there are arguments: mag gives "mag()", dot "dot(,)" and vec
            // "vec(,,)". The lower limit of 0 keeps the repeat count from going negative.
            entry.signature = QStringLiteral("%1(%2)").arg(info.name, QString(std::max(0, info.arity - 1), QLatin1Char(',')));
            entry.description = description;
            entry.groupName = QString::fromLatin1(FunctionGroupTable[group].name);
            entry.advanced = FunctionGroupTable[group].advanced;
            entry.groupId = group;
            entries.append(entry);
        }
    }
    return entries;
}

QString FormulaFunctionDescription(const QString &name)
{
    // The comparison is case-sensitive.
    for (const SFunctionHelpText &text : FunctionHelpTexts)
        if (name == QLatin1String(text.name))
            return QString::fromLatin1(text.description);
    return QString();
}
