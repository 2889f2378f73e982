#pragma once

#include <QString>
#include <QStringList>

class CDataPack;

// Pieces of a global-log line as the solver-settings readers cut them: empty
// pieces are always dropped, and a piece that is missing is the empty text.

// Piece n (from 1) of the text split at the separator.
QString LogPiece(const QString &text, const QString &separator, int n);
// The blank-separated words of the text.
QStringList LogWords(const QString &text);
// Word n (from 1); the last word for n = 0.
QString LogWord(const QString &text, int n);
// The text without any "#".
QString WithoutHashes(QString text);
// Piece 2 of the text after every occurrence of the marker became "#".
QString TextAfterMarker(const QString &text, const QString &marker);

// The zone's "1D.<name>" integer when it equals the solver-wide value goes
// back to the zone default.
void FollowSolverValue(CDataPack &zone, const QString &name, qint64 zoneDefault, qint64 solverValue);
