/*
 * Converts colours to and from four-number JSON arrays, clamping each number read to 0 to 1.
 */
#include "view/drawables/ColorJson.h"

QJsonArray ColorToJson(const QColor &color)
{
    return QJsonArray{color.redF(), color.greenF(), color.blueF(), color.alphaF()};
}

QColor ColorFromJson(const QJsonArray &array)
{
    if (array.size() < 4)
        return QColor();
    // An element of 1.7 becomes 1.0, and -0.2 becomes 0.0.
    const auto component = [&array](int i) { return qBound(0.0, array.at(i).toDouble(0.0), 1.0); };
    return QColor::fromRgbF(component(0), component(1), component(2), component(3));
}
