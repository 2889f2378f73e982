#pragma once

#include <QByteArray>
#include <QStringList>

class ISimulation;

// Per zone "<transform>.<Grid.FileIndex>.<Grid.AbsoluteFileName>", the
// transform's 16 values row after row with up to 10 significant digits,
// joined by ","; in ascending order, so that the item order does not count.
QStringList FrisaZoneFingerprintTexts(const ISimulation &simulation);
// The MD5 digest (16 bytes) of a data stream of a fixed marker, the number
// of texts and the texts.
QByteArray FrisaZoneFingerprint(const ISimulation &simulation);
