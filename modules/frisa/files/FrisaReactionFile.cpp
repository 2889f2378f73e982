#include "modules/frisa/files/FrisaReactionFile.h"

#include "foundation/SFileStamp.h"
#include "foundation/TFileStampedCache.h"

#include <QFile>
#include <QTextStream>

namespace
{
// The species' names of a file, in order; the component indexes follow
// from them, so a changed component list needs no new read.
TFileStampedCache<QStringList> &SpeciesCache()
{
    static TFileStampedCache<QStringList> cache;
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return species;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char('|'), Qt::SkipEmptyParts);
        if (parts.size() != 2)
            continue;
        for (const QString &token : parts.first().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString name = SpeciesName(token);
            if (!name.isEmpty() && !species.contains(name))
                species.append(name);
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
        SpeciesCache().Store(path, stamp, species);
    }
    for (const QString &name : species) {
        const int index = componentNames.indexOf(name);
        if (index >= 0 && !indexes.contains(index))
            indexes.append(index);
    }
    return indexes;
}
