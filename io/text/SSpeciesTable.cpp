/*
 * Collects the species names of a text table behind a fixed list of air species and records where
 * those air species stand.
 */
#include "io/text/SSpeciesTable.h"

#include <QFile>
#include <QTextStream>

const QStringList &SSpeciesTable::AirSpecies()
{
    static const QStringList species{"N2", "O2", "NO", "N", "O", "N2+", "O2+", "NO+", "N+", "O+", "e"};
    return species;
}

void SSpeciesTable::Read(QTextStream &in)
{
    const QStringList &air = AirSpecies();
    Names = air;
    QString line;
    while (in.readLineInto(&line)) {
        if (line.isEmpty() || line.startsWith(QLatin1Char(' ')) || line.startsWith(QLatin1String("END"))
            || line.startsWith(QLatin1Char('-')))
            continue;
        // A header such as "CH4 text" yields "CH4"; a line without a blank is taken whole.
        const QString name = line.section(QLatin1Char(' '), 0, 0);
        if (name.contains(QLatin1Char(',')) || air.contains(name))
            continue;
        Names.append(name);
    }
    Air5Indexes.clear();
    Air11Indexes.clear();
    for (int s = 0; s < air.size(); ++s) {
        // Names starts with the air list, so the positions found are 0 to 10, and the first five
        // of them also fill Air5Indexes.
        const qint64 index = Names.indexOf(air.at(s));
        if (s < 5)
            Air5Indexes.append(index);
        Air11Indexes.append(index);
    }
}

bool SSpeciesTable::ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    Read(in);
    return true;
}
