/*
 * Builds the list of variable names of a PLOT3D function file from its file name and an optional
 * name file, and lets the user edit that list when the caller's own has the wrong length.
 */
#include "io/plot3d/Plot3DFunctionNames.h"

#include "foundation/IPromptService.h"
#include "io/detection/SolutionFileDetection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

QStringList ReadFunctionVariableNames(const QString &path)
{
    const qint64 count = GetSolutionVariableCount(path);
    if (count <= 0)
        return {};
    const QFileInfo info(path);
    const QString base = info.completeBaseName();
    QStringList names;
    // For "wing.v2.fun" with two variables this gives "wing.v2-F1" and "wing.v2-F2".
    for (qint64 n = 1; n <= count; ++n)
        names.append(QStringLiteral("%1-F%2").arg(base).arg(n));
    QFile nameFile(info.dir().filePath(base + QStringLiteral(".nam")));
    if (!nameFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    QTextStream in(&nameFile);
    // Stops at the shorter of the two: surplus lines are ignored, and names without a line keep
    // their default. A blank line gives an empty name.
    for (int n = 0; n < names.size() && !in.atEnd(); ++n)
        names[n] = in.readLine();
    return names;
}

QStringList SetFunctionVariableNames(const QString &path, const QStringList &names)
{
    const qint64 count = GetSolutionVariableCount(path);
    if (count <= 0)
        return {};
    if (count == names.size())
        return names;
    QStringList edited = ReadFunctionVariableNames(path);
    const QString title = QStringLiteral("Function %1 Variables").arg(QFileInfo(path).completeBaseName());
    if (!IPromptService::Instance().EditNames(nullptr, title, QStringLiteral("Set variable names"), edited))
        return {};
    return edited;
}
