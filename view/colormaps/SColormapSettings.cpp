/*
 * Holds an object's colouring choice and turns values into colours. Init makes sure the presets
 * exist, SetRange derives the span that ColorAt divides by, and ColorAt reads the preset's control
 * lists, not its table. The local range affects EffectiveRange only.
 */
#include "view/colormaps/SColormapSettings.h"

#include "view/colormaps/ColormapPresetStore.h"

#include <cfloat>

SColormapSettings::SColormapSettings()
{
    Init();
}

void SColormapSettings::Init()
{
    BuildColormapTables();
    preset = 17;
    rangeMin = 0.0;
    rangeMax = 1.0;
    span = 1.0;
    // DBL_MAX marks the local range as unset; EffectiveRange tests localMin alone.
    localMin = DBL_MAX;
    localMax = -DBL_MAX;
    bindToLocal = false;
}

void SColormapSettings::SetRange(double low, double high)
{
    rangeMin = low;
    rangeMax = high;
    // The epsilon keeps the span above zero when both ends are equal.
    span = (rangeMax - rangeMin) + DBL_EPSILON;
}

std::pair<double, double> SColormapSettings::EffectiveRange() const
{
    if (bindToLocal && localMin != DBL_MAX)
        return {localMin, localMax};
    return {rangeMin, rangeMax};
}

QColor SColormapSettings::ColorAt(double value) const
{
    const SColormapPreset *preset = ColormapPreset(this->preset);
    if (!preset)
        return QColor();
    const SColormapPreset &p = *preset;
    double t = (value - rangeMin) / span;
    // The negated test sends NaN to 1 as well, so the index below stays valid.
    if (!(t < 1.0))
        t = 1.0;
    if (!(t > 0.0))
        t = 0.0;
    const qint64 n = p.red.size();
    // Scaling by n - 2 keeps k + 1 inside the lists. With the initial settings 0.25 gives 99 *
    // 0.75 = 74.25, between reds 240 and 255, so the colour is (243, 255, 0).
    const double pos = double(n - 2) * (1.0 - t);
    const qint64 k = qint64(pos);
    const double f = pos - double(k);
    const auto channel = [k, f](const QVector<qint64> &c) {
        return int(double(c[k + 1] - c[k]) * f + double(c[k]));
    };
    return QColor(channel(p.red), channel(p.green), channel(p.blue));
}
