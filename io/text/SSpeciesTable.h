#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

class QTextStream;

// The chemical components of a species table in the NASA Glenn
// nine-coefficient layout: the 11 air species first, then the name of every
// species record (the text before the first blank of a header line; lines
// that are empty or begin with a blank, "END" or "-" are not headers).
// Names holding "," (phases, variants) and the air species are skipped;
// a name heading two records is listed twice.
struct SSpeciesTable
{
    QStringList Names;
    // Positions in Names of N2, O2, NO, N, O and of the 11 air species in
    // the order of AirSpecies(), -1 for a missing one.
    QVector<qint64> Air5Indexes;
    QVector<qint64> Air11Indexes;

    // N2, O2, NO, N, O, N2+, O2+, NO+, N+, O+, e.
    static const QStringList &AirSpecies();

    // Replaces Names with the air species and those of the text, and
    // rebuilds the two index lists, so that reading again gives the same
    // table.
    void Read(QTextStream &in);
    // The same from a text file; false, with nothing changed, when it does
    // not open.
    bool ReadFile(const QString &path);
};
