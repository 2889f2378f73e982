#pragma once

#include <QColor>

#include <utility>

// How a scalar field is coloured: a preset of the process-wide store, a
// global value range and the object's own (local) range, which replaces the
// global one while bindToLocal is set and localMin is not DBL_MAX. The preset
// is not checked here: owners keep it within ColormapNames().
struct SColormapSettings
{
    qint32 preset;
    double rangeMin;
    double rangeMax;
    double span;
    double localMin;
    double localMax;
    bool bindToLocal;

    // Builds the preset store on first use, then preset 17 over 0 to 1.
    SColormapSettings();

    void Init();
    void Assign(const SColormapSettings &other) { *this = other; }
    // span := high - low + DBL_EPSILON; nothing is ordered or checked.
    void SetRange(double low, double high);
    void SetRange(const std::pair<double, double> &range) { SetRange(range.first, range.second); }
    // The local range when bound to it and set, else the global one.
    std::pair<double, double> EffectiveRange() const;
    // The preset's colour for the value over the global range, interpolated
    // on the control values (the high end of the range gives control value 0).
    QColor ColorAt(double value) const;
};
