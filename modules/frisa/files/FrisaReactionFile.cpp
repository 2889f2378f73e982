#include "modules/frisa/files/FrisaReactionFile.h"

#include "foundation/SFileStamp.h"
#include "foundation/TFileStampedCache.h"
#include "io/text/RegularFile.h"

#include <QFile>
#include <QSet>
#include <QTextStream>

namespace
{
// The species' names of a file, in order; the component indexes follow
// from them, so a changed component list needs no new read.
// The cache holds a bounded number of files, each with a bounded list: a
// folder of many reaction files, or one of endless species, costs no more.
constexpr int kCachedFiles = 64;
constexpr int kMostCachedSpecies = 4096;
// Far longer than a reaction; the rest of a longer line is read as lines of
// their own, which hold no reaction.
constexpr qint64 kMostLineChars = 1 << 16;

TFileStampedCache<QStringList> &SpeciesCache()
{
    static TFileStampedCache<QStringList> cache;
    static const bool bounded = (cache.SetCapacity(kCachedFiles), true);
    Q_UNUSED(bounded);
    return cache;
}

// The token without its leading whole-number coefficient; empty when the
// whole token is a number.
QString SpeciesName(const QString &token)
{
    int digits = 0;
    while (digits < token.size() && token.at(digits) >= QLatin1Char('0') && token.at(digits) <= QLatin1Char('9'))
        ++digits;
    return token.mid(digits);
}

QStringList ReadSpeciesNames(const QString &path)
{
    QStringList species;
    QSet<QString> seen;
    QFile file(path);
    // A FIFO or a device is never opened for a read that waits.
    if (!OpenRegularFile(file, nullptr, int(QIODevice::Text)))
        return species;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line, kMostLineChars)) {
        if (line.count(QLatin1Char('|')) == 0)
            continue;
        const QStringList parts = line.split(QLatin1Char('|'), Qt::SkipEmptyParts);
        if (parts.size() != 2)
            continue;
        for (const QString &token : parts.first().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString name = SpeciesName(token);
            if (!name.isEmpty() && !seen.contains(name)) {
                seen.insert(name);
                species.append(name);
            }
        }
    }
    return species;
}
} // namespace

QVector<qint64> ReadReactionFileSpecies(const QString &path, const QStringList &componentNames)
{
    QVector<qint64> indexes;
    if (path.isEmpty())
        return indexes;
    const SFileStamp stamp = SFileStamp::Of(path);
    QStringList species;
    if (const auto cached = SpeciesCache().Find(path, stamp)) {
        species = *cached;
    } else {
        species = ReadSpeciesNames(path);
        if (species.size() <= kMostCachedSpecies)
            SpeciesCache().Store(path, stamp, species);
    }
    for (const QString &name : species) {
        const int index = componentNames.indexOf(name);
        if (index >= 0 && !indexes.contains(index))
            indexes.append(index);
    }
    return indexes;
}
