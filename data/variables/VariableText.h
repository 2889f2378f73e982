#pragma once

#include <QString>

// The shortest text of a number that reads back as the same double; cache
// keys and formula tokens rely on distinct times giving distinct texts.
QString ExactNumberText(double value);
