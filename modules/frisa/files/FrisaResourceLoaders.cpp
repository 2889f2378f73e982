/*
 * Loads the embedded species table and the keyword help for log and output settings into
 * process-wide stores. The three Load functions each hold a run-once flag and pass the resource
 * paths and shared targets to the Read functions, which also work on other paths and targets. Both
 * help readers go through ReadHelpSection, which finds the section between two headings and calls
 * back for the lines SplitHelpEntry accepts. The callbacks append to parallel lists, so position n
 * in one list belongs to position n in the others.
 */
#include "modules/frisa/files/FrisaResourceLoaders.h"

#include "foundation/IPromptService.h"
#include "io/text/SSpeciesTable.h"
#include "modules/frisa/model/vocabulary/FrisaComponentStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <functional>
#include <utility>

namespace {

const QString kLogStart = QStringLiteral("# Log Options");
const QString kOutputStart = QStringLiteral("# Post Processing Options");
const QString kOutputEnd = QStringLiteral("# Run-Time Options");
const QString kSeparator = QStringLiteral(" - ");

// Translated at each call, so the title follows the translators installed by then; a constant
// would be fixed during static initialisation.
QString ReadErrorTitle() { return QCoreApplication::translate("FrisaResourceLoaders", "Read Error"); }

// The keyword and description of a help entry line ("#", a tab, blanks,
// keyword " - " description); false for any other line.
bool SplitHelpEntry(QString line, QStringList &parts)
{
    line.remove(QLatin1Char('\t'));
    line.remove(QLatin1Char('\n'));
    // Removes every #, not just the leading one, which leaves # free as a delimiter when the
    // output reader splits off tags.
    line.remove(QLatin1Char('#'));
    line = line.trimmed();
    if (!line.contains(kSeparator))
        return false;
    parts = line.split(kSeparator, Qt::KeepEmptyParts);
    // A second separator gives three parts, so "a - b - c" is refused rather than cut at the first
    // one.
    return parts.size() == 2;
}

// Opens help text i of the resources, or for a set past the list the last
// one that opened, and hands the two parts of every entry line between the
// two headings (to the end when the end heading never comes) to entry.
// False when nothing opened.
bool ReadHelpSection(const QStringList &resources, int set, QString &lastOpened, const QString &start,
                     const QString &end, const std::function<void(const QStringList &)> &entry)
{
    // A listed text that does not open is not replaced by lastOpened; that name serves only sets
    // past the list, and while it is still empty the call fails.
    QFile file(set < resources.size() ? resources.at(set) : lastOpened);
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    lastOpened = file.fileName();
    QTextStream in(&file);
    bool started = false;
    QString line;
    QStringList parts;
    while (in.readLineInto(&line)) {
        // The end heading counts only once the start heading has been met, and neither heading
        // line reaches the callback.
        if (!started) {
            started = line.contains(start);
            continue;
        }
        if (line.contains(end))
            break;
        if (SplitHelpEntry(line, parts))
            entry(parts);
    }
    return true;
}

} // namespace

QString FrisaComponentResource() { return QStringLiteral(":/modules/frisa/files/thermo.inp"); }

QStringList FrisaHelpResources()
{
    // The position in this list is the index of the help set it fills, so the order matters.
    return {QStringLiteral(":/modules/frisa/files/frisa_2293_help.txt"),
            QStringLiteral(":/modules/frisa/files/vrek_2293_help.txt")};
}

bool ReadFrisaComponents(const QString &path, SSpeciesTable &table)
{
    if (table.ReadFile(path))
        return true;
    IPromptService::Instance().Critical(nullptr, ReadErrorTitle(),
                                        QStringLiteral("Failed to load Vrek components"));
    return false;
}

void ReadFrisaLogHelp(const QStringList &resources, SFrisaHelpSets &sets)
{
    QString lastOpened;
    for (int i = 0; i < kFrisaHelpSetCount; ++i) {
        SFrisaHelpSet &set = sets.at(size_t(i));
        const bool read = ReadHelpSection(resources, i, lastOpened, kLogStart, kOutputStart,
                                          [&set](const QStringList &parts) {
                                              set.LogKeywords.append(parts.at(0));
                                              set.LogDescriptions.append(parts.at(1));
                                          });
        // Tested after the whole section is read, so a text that lists "default" itself keeps its
        // own description and gets no second entry.
        if (read && !set.LogKeywords.contains(QLatin1String("default"))) {
            set.LogKeywords.append(QStringLiteral("default"));
            set.LogDescriptions.append(QStringLiteral("Default log parameters"));
        }
    }
}

void ReadFrisaOutputHelp(const QStringList &resources, SFrisaHelpSets &sets)
{
    QString lastOpened;
    for (int i = 0; i < kFrisaHelpSetCount; ++i) {
        SFrisaHelpSet &set = sets.at(size_t(i));
        const bool read = ReadHelpSection(
            resources, i, lastOpened, kOutputStart, kOutputEnd, [&set](const QStringList &parts) {
                QString text = parts.at(1);
                // "Surface forces <<<tag>>>" becomes "Surface forces #tag>>>" and splits into the
                // description and "tag>>>", whose closing marks are removed below. Without a
                // marker there is one piece, and the keyword serves as the tag.
                const QStringList pieces =
                    text.replace(QLatin1String("<<<"), QLatin1String("#")).split(QLatin1Char('#'), Qt::SkipEmptyParts);
                QString tag = pieces.size() >= 2 ? pieces.at(1) : parts.at(0);
                set.OutputKeywords.append(parts.at(0).trimmed());
                set.OutputDescriptions.append(pieces.isEmpty() ? QString() : pieces.at(0).trimmed());
                set.OutputTags.append(tag.remove(QLatin1String(">>>")));
            });
        if (!read)
            IPromptService::Instance().Critical(nullptr, ReadErrorTitle(),
                                                QStringLiteral("Failed to load frisa help file"));
    }
}

void LoadFrisaOutputHelp()
{
    static bool loaded = false;
    // The flag is set before the read, so a failed load is not tried again in this process.
    if (!std::exchange(loaded, true))
        ReadFrisaOutputHelp(FrisaHelpResources(), FrisaHelpSets());
}

void LoadFrisaLogHelp()
{
    static bool loaded = false;
    if (!std::exchange(loaded, true))
        ReadFrisaLogHelp(FrisaHelpResources(), FrisaHelpSets());
}

void LoadFrisaComponents()
{
    static bool loaded = false;
    if (!std::exchange(loaded, true))
        ReadFrisaComponents(FrisaComponentResource(), FrisaComponentStore());
}
