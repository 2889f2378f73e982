#pragma once

#include <QStringList>
#include <QVector>

// The species a reaction file names, as indexes into the component names,
// each once, in the order of first appearance. A reaction line is
// "<terms> | <rate data>"; a term is an optional whole-number coefficient
// before a species name (2N). Other lines, and terms that name no
// component (exact spelling), are skipped. Empty for a file that cannot
// be read. A file read before is taken from a cache while it keeps its
// size and modification time.
QVector<qint64> ReadReactionFileSpecies(const QString &path, const QStringList &componentNames);
