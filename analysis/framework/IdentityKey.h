#pragma once

#include <QByteArray>

// The identity key of a data filter or analysis item in the saved analysis
// state: its type and identity number.
QByteArray MakeIdentityKey(qint64 type, qint64 number);
bool MatchesIdentityKey(const QByteArray &key, qint64 type, qint64 number);
