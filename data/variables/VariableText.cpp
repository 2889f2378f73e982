/*
 * Formats a double briefly without loss: 0.1 gives "0.1", not "0.10000000000000001".
 */
#include "data/variables/VariableText.h"

#include <QLocale>

QString ExactNumberText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}
