// The names of a result folder, one a line, as the Kelvo and Tarno imports
// group and number them: families of numbered CGNS and layout files, the
// layout frame numbers, and the time series, flow-solution files and mode
// files of a folder holding (empty) files of those names.
#include "CFuzzInputDir.h"
#include "FuzzEnvironment.h"

#include "modules/kelvo/model/sources/KelvoFileFamilies.h"
#include "modules/kelvo/shared/model/KelvoSourceFrames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace
{
bool IsResultName(const QString &name)
{
    return name.endsWith(QLatin1String(".cgns"), Qt::CaseInsensitive) ||
           name.endsWith(QLatin1String(".fvlayout"), Qt::CaseInsensitive);
}

// A name that makes a file of the folder itself.
bool IsPlainName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) && name.toUtf8().size() < 200;
}

void CheckFamilies(const QStringList &names)
{
    const QVector<SFileFamily> families = GroupNumberedFiles(names);
    int files = 0;
    for (int n = 0; n < families.size(); ++n) {
        const SFileFamily &family = families[n];
        FuzzCheck(!family.frames.isEmpty(), "a family has a file");
        FuzzCheck(n == 0 || !(family.name < families[n - 1].name), "families are sorted by name");
        for (int f = 1; f < family.frames.size(); ++f)
            FuzzCheck(family.frames[f - 1].frame <= family.frames[f].frame, "a family's frames ascend");
        for (const SFamilyFrame &frame : family.frames) {
            FuzzCheck(IsResultName(frame.file) && names.contains(frame.file), "a family file is a result name");
            FuzzCheck(frame.frame >= 0, "a frame number is not negative");
        }
        files += family.frames.size();
    }
    int results = 0;
    for (const QString &name : names)
        results += IsResultName(name) ? 1 : 0;
    FuzzCheck(files == results, "every result name is in one family");
}

void CheckFolder(const CFuzzInputDir &dir, const QStringList &names)
{
    QSet<QString> written;
    for (const QString &name : names) {
        if (IsPlainName(name) && !written.contains(name) && written.size() < 64) {
            QFile file(dir.Path(name));
            if (file.open(QIODevice::WriteOnly))
                written.insert(name);
        }
    }
    const QString folder = dir.Path(QString());
    const KelvoFrameMap series = FindCgnsTimeSeries(folder);
    FuzzCheck(series.isEmpty() || series.size() >= 2, "a time series has two frames");
    for (const QString &path : series)
        FuzzCheck(QFileInfo(path).isFile(), "a series file exists");
    // Empty files hold no flow solution and no structural zone.
    FuzzCheck(FindFlowSolutionFiles(folder).isEmpty(), "an empty file holds no flow solution");
    FuzzCheck(FindModeFiles(folder).isEmpty(), "an empty file holds no structural zone");
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    InitializeFuzzEnvironment(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    CFuzzInputDir dir;
    const QStringList names = QString::fromUtf8(FuzzBytes(data, size)).split(QLatin1Char('\n'));
    CheckFamilies(names);

    KelvoFrameMap frames;
    QStringList layouts;
    for (const QString &name : names) {
        if (name.endsWith(QLatin1String(".fvlayout"), Qt::CaseInsensitive))
            layouts.append(name);
        FuzzCheck(LayoutFrameNumber(name) >= 0, "a layout frame number is not negative");
    }
    if (NumberLayoutFrames(layouts, frames))
        FuzzCheck(frames.size() == layouts.size(), "every layout file has its frame");
    else
        FuzzCheck(frames.isEmpty(), "a refused numbering gives no frame");

    CheckFolder(dir, names);
    return 0;
}
