#include "view/colormaps/ColormapPixmap.h"

#include "view/colormaps/ColormapPresetStore.h"
#include "view/colormaps/SColormapSettings.h"

#include <QLinearGradient>
#include <QPainter>

QPixmap ColormapPixmap(const SColormapSettings &settings, int height)
{
    const SColormapPreset *preset = ColormapPreset(settings.preset);
    if (height < 1 || !preset)
        return QPixmap();
    QPixmap pixmap(2, height);
    QPainter painter(&pixmap);
    // From the centre of the top row to that of the bottom row, which the
    // painter samples, so that both end colours are drawn exactly.
    QLinearGradient gradient(QPointF(0.0, 0.5), QPointF(0.0, double(height) - 0.5));
    const int n = preset->red.size();
    for (int i = 0; i < n; ++i) {
        const int c = n - 1 - i;
        gradient.setColorAt(double(i) / double(n - 1),
                            QColor(int(preset->red[c]), int(preset->green[c]), int(preset->blue[c])));
    }
    painter.fillRect(QRectF(0.0, 0.0, 2.0, double(height)), QBrush(gradient));
    return pixmap;
}
