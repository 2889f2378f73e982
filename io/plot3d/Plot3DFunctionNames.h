#pragma once

#include <QString>
#include <QStringList>

// The names of the variables of a PLOT3D function file: "<base>-F1",
// "<base>-F2", ... (base: the file name without its last extension), with
// line i of the name file "<base>.nam" beside it, when there is one, in
// place of name i. Empty when the file has no variables.
QStringList ReadFunctionVariableNames(const QString &path);

// The names to give the variables of the function file when the caller
// has `names`: those when they are as many as the file's variables, else
// ReadFunctionVariableNames, edited by the user ("Function <base>
// Variables"). Empty when the file has no variables or the user cancels.
QStringList SetFunctionVariableNames(const QString &path, const QStringList &names);
