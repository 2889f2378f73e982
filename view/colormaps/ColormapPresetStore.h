#pragma once

#include <QByteArray>
#include <QVector>

struct SColormapSettings;

// One colormap preset: evenly spaced control colours (the first is the low
// end of the range) and the 1024-entry RGB table resampled from them.
struct SColormapPreset
{
    QVector<qint64> red;
    QVector<qint64> green;
    QVector<qint64> blue;
    QByteArray table; // 3 x 1024 bytes, entry 0 the low end
};

// Fills the process-wide store, one preset per name of ColormapNames(), the
// first time it runs; later calls do nothing. Main thread.
void BuildColormapTables();
// The preset of that index, or null outside the store.
const SColormapPreset *ColormapPreset(qint64 index);
// Whether the index names a preset of ColormapNames().
bool IsColormapPresetIndex(qint64 index);
// The 3072 table bytes of the settings' preset, valid until the process
// ends; null for an index outside the store.
const unsigned char *ColormapTableBytes(const SColormapSettings &settings);
