// How often and where a run saves, as the global log echoes it under
// "## Files & Folders".
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "modules/frisa/model/log/GlobalLogFields.h"

namespace
{
// The line without "#", cut at its first ":" only, so that a file name
// with a drive letter stays whole.
SLogEntry SplitAtFirstColon(QString line)
{
    line.remove(QLatin1Char('#'));
    int start = 0;
    while (start < line.size() && line[start] == QLatin1Char(':'))
        ++start;
    const int colon = line.indexOf(QLatin1Char(':'), start);
    if (colon < 0)
        return {line.mid(start), QString()};
    return {line.mid(start, colon - start), line.mid(colon + 1)};
}

// The file of a "-> file" value, and whether the value has the word "save".
QString FileAfterArrow(const QString &value, bool &save)
{
    save = value.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QLatin1String("save"));
    return QString(value)
        .replace(QLatin1String("->"), QLatin1String("#"))
        .split(QLatin1Char('#'), Qt::SkipEmptyParts)
        .value(1)
        .trimmed();
}
} // namespace

bool CFrisaSimulation::ReadFilesAndFoldersSection()
{
    for (const QString &line :
         GetGlobalLogSection(QStringLiteral("## Files & Folders"), QStringLiteral("#############"), QString())) {
        const SLogEntry entry = SplitAtFirstColon(line);
        const QString label = entry.label.trimmed();
        const QStringList words = entry.value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        qint64 number = 0;
        if (label.startsWith(QLatin1String("save."))) {
            if (!words.isEmpty() && ReadLogInteger(words.first(), number)) {
                m_Solver.SetInt(QStringLiteral("Steps.SaveEvery"), number, 100);
                m_Solver.SetBool(QStringLiteral("Steps.SaveOverwrite"), label.contains(QLatin1String("overwrite")),
                                 true);
            }
        } else if (label == QLatin1String("backup")) {
            if (!words.isEmpty() && ReadLogInteger(words.last().trimmed(), number))
                m_Solver.SetInt(QStringLiteral("Steps.BackupAmount"), number, 1);
        } else if (label == QLatin1String("chimera") || label.contains(QLatin1String("wall.distance"))) {
            bool save = false;
            const QString file = FileAfterArrow(entry.value, save);
            const QString kind = label == QLatin1String("chimera") ? QStringLiteral("Chimera.Chimera%1")
                                                                   : QStringLiteral("Chimera.WallDistance%1");
            if (!file.isEmpty())
                m_Solver.SetString(kind.arg(save ? QStringLiteral("Save") : QStringLiteral("Load")), file, QString());
        }
    }
    return true;
}
