#pragma once

#include <QProxyStyle>

// The style of a multiple-handle slider: 16-pixel thick grooves and handles,
// everything else as the base style.
class CSliderProxy : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
