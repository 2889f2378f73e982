#pragma once

#include <QColor>
#include <QJsonArray>

// A colour in display files: [red, green, blue, alpha], each 0 to 1.
QJsonArray ColorToJson(const QColor &color);
// An invalid colour for fewer than four elements; an element that is not a
// number reads as 0 and elements past the fourth are ignored.
QColor ColorFromJson(const QJsonArray &array);
