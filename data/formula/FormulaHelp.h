#pragma once

#include <QList>
#include <QString>

// A vector, tensor or differential function as the help list presents it.
struct SFormulaFunctionInfo {
    QString name;
    int arity = 1;
    int argumentShapes[3] = {0, 0, 0}; // -1: any shape
    int resultShape = 0;               // -1: depends on the argument
    int groupId = 0;
};

// One entry of the help list, from which the expression dialog builds its buttons.
struct SFormulaHelpEntry {
    QString name;
    QString signature; // "dot(,)"
    QString description;
    QString groupName;
    bool advanced = false;
    int groupId = 0;
};

// curl, div and grad, then the vector and tensor functions in table order.
QList<SFormulaFunctionInfo> FormulaFunctionInfos();

// The functions that have a description, group by group.
QList<SFormulaHelpEntry> FormulaHelpText();

// The description of a function, empty when it has none.
QString FormulaFunctionDescription(const QString &name);
