/*
 * Turns the text of a ".echo" file into an SSolverEcho and resolves the paths written in it.
 * ParseSolverEcho cuts the lines into groups at each "--" header, collects a group's arguments in
 * an SOptionGroup and passes the finished group to ProcessGroup, which fills the record. The echo
 * folder has to be set before the first group is processed, because log prefixes are resolved
 * against its parent. FindSolverEchoFile only picks a file and parses nothing.
 */
#include "io/solver_output/SSolverEcho.h"

#include "foundation/CDebugLog.h"
#include "io/text/ForeignPaths.h"
#include "io/text/CTextLines.h"

#include <QDir>
#include <QFileInfo>

#include <optional>
#include <vector>

namespace {

// The option group being read: only the values of the keys its kind uses
// are kept, tested in order on each argument line; a later line with the
// same key overwrites the earlier value. A key without a line has no value.
struct SOptionGroup
{
    QString name;
    QStringList keys;
    std::vector<std::optional<QString>> values;
    bool hasArguments = false;

    // The order of the keys is a contract with ProcessGroup, which fetches values by index. An
    // unknown group gets no keys, so its arguments are dropped.
    explicit SOptionGroup(const QString &groupName = QString()) : name(groupName)
    {
        if (name == QLatin1String("--plot"))
            keys = QStringList{QStringLiteral("-prefix")};
        else if (name == QLatin1String("--log"))
            keys = QStringList{QStringLiteral("-name"), QStringLiteral("-prefix")};
        else if (name == QLatin1String("--bc"))
            keys = QStringList{QStringLiteral("-name"), QStringLiteral("-type")};
        else if (name == QLatin1String("--uns"))
            keys = QStringList{QStringLiteral("-name"), QStringLiteral("-prefix.cgns")};
        values.resize(static_cast<size_t>(keys.size()));
    }

    void AddArgument(const QString &line)
    {
        // Set even when the line matches no key.
        hasArguments = true;
        for (int k = 0; k < keys.size(); ++k) {
            // A key matches as a plain prefix of the line: "-name  inlet" under "--bc" stores
            // "inlet".
            if (line.startsWith(keys.at(k))) {
                values[static_cast<size_t>(k)] = line.mid(keys.at(k).size()).trimmed();
                break;
            }
        }
    }

    // Makes a key without a line look the same as one with an empty value. The index is not
    // checked, so it must be below the number of keys.
    QString Value(int key) const { return values[static_cast<size_t>(key)].value_or(QString()); }
};

void ProcessGroup(SSolverEcho &echo, const SOptionGroup &group)
{
    if (group.name == QLatin1String("--plot")) {
        // front() relies on "--plot" having exactly one key. A later group without "-prefix"
        // leaves the earlier prefix in place.
        if (group.values.front())
            echo.plotPrefix = *group.values.front();
    } else if (group.name == QLatin1String("--log")) {
        const QString name = group.Value(0);
        const QString prefix = group.Value(1);
        if (!name.isEmpty() || !prefix.isEmpty())
            echo.logs.append(SSolverEchoLog{name, prefix, prefix.isEmpty() ? QString() : echo.ResolvePath(prefix)});
    } else if (group.name == QLatin1String("--bc")) {
        const QString name = group.Value(0);
        const QString type = group.Value(1);
        if (!name.isEmpty())
            echo.boundaryConditions.append(SSolverEchoBoundary{name, type, IsWallBoundaryType(type)});
    } else if (group.name == QLatin1String("--uns")) {
        const QString name = group.Value(0);
        if (!name.isEmpty())
            echo.unstructuredGrids.append(SSolverEchoGrid{name, group.Value(1)});
    }
}

QString NewestEchoFileIn(const QDir &dir)
{
    // QDir::Time puts the latest modified file first.
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.echo")}, QDir::Files, QDir::Time);
    return files.isEmpty() ? QString() : files.first().absoluteFilePath();
}

} // namespace

QString SSolverEcho::GetPlotDirectory() const
{
    if (plotPrefix.isEmpty())
        return QString();
    // The last part of the prefix begins a file name and is cut off: with the echo in /w/run/echo,
    // "plots/a" gives /w/run/plots.
    return QFileInfo(ResolvePath(plotPrefix)).absolutePath();
}

QString SSolverEcho::GetRunFolder() const
{
    return QFileInfo(echoDirectory).path();
}

SSolverEcho SSolverEcho::WithLogsInsideRunFolder() const
{
    SSolverEcho inside = *this;
    inside.logs.clear();
    for (const SSolverEchoLog &log : logs) {
        // A log without a prefix has no path to test and is kept. The test takes the folder, since
        // the path itself ends in a file name prefix.
        if (log.path.isEmpty() || LiesInsideFolder(QFileInfo(log.path).absolutePath(), GetRunFolder()))
            inside.logs.append(log);
        else
            DebugLog(QStringLiteral("Skipped the log '%1' of %2: it lies outside the run folder %3")
                         .arg(log.prefix, echoFile, GetRunFolder()));
    }
    return inside;
}

QString SSolverEcho::ResolvePath(const QString &path) const
{
    if (echoDirectory.isEmpty())
        return path;
    // Separators come first, so that ".\out" also loses its leading dot.
    QString relative = NormalizeSeparators(path);
    if (relative.startsWith(QLatin1String("./")))
        relative.remove(0, 2);
    if (IsAbsoluteAnywhere(relative))
        return relative;
    return QDir(QFileInfo(echoDirectory).path()).absoluteFilePath(relative);
}

bool IsWallBoundaryType(const QString &type)
{
    const QString lower = type.toLower();
    return lower.contains(QLatin1String("wall")) || lower.startsWith(QLatin1String("noslip")) ||
           lower.startsWith(QLatin1String("impermeable")) || lower.startsWith(QLatin1String("inviscid"));
}

QString FindSolverEchoFile(const QString &runDirectory)
{
    const QDir run(runDirectory);
    if (!run.exists())
        return QString();
    // An echo file directly in the run folder wins even over a newer one in a sub-folder.
    if (const QString found = NewestEchoFileIn(run); !found.isEmpty())
        return found;
    const QStringList subdirectories =
        run.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : subdirectories) {
        if (const QString found = NewestEchoFileIn(QDir(run.filePath(name))); !found.isEmpty())
            return found;
    }
    return QString();
}

bool ParseSolverEcho(SSolverEcho &record, const QString &path)
{
    CTextLines lines;
    if (!QFileInfo::exists(path) || !lines.ReadFile(path))
        return false;
    // Filled apart from the caller's record, which is then replaced as a whole, not merged.
    SSolverEcho echo;
    echo.echoFile = path;
    echo.echoDirectory = QFileInfo(path).absolutePath();
    // Argument lines are looked at as they are read; none is kept.
    SOptionGroup group;
    bool groupOpen = false;
    for (int i = 0; i < lines.Count(); ++i) {
        const QString line = lines.Line(i).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("--"))) {
            // A group is complete only when the next header appears. One without arguments adds
            // nothing.
            if (groupOpen && group.hasArguments)
                ProcessGroup(echo, group);
            // The whole trimmed line is the name, so a header with more text after "--log" is an
            // unknown group.
            group = SOptionGroup(line);
            groupOpen = true;
        } else if (groupOpen) {
            group.AddArgument(line);
        }
    }
    // No header follows the last group, so it is processed here.
    if (groupOpen && group.hasArguments)
        ProcessGroup(echo, group);
    record = echo;
    return true;
}
