/*
 * Translates stored option values to combo positions, keywords and back, falling back to the
 * family's first entry or 0 so that an unknown stored number still gives a usable choice.
 */
#include "modules/frisa/model/vocabulary/FrisaVocabulary.h"

int FrisaOptionValue(const QVector<int> &displayOrder, qint64 storedValue)
{
    if (displayOrder.isEmpty())
        return 0;
    for (int value : displayOrder) {
        if (value == storedValue)
            return value;
    }
    // With the order {2, 0, 1}, a stored 7 reads as 2, and FrisaComboIndex gives 0, the position
    // of that same 2.
    return displayOrder.first();
}

int FrisaComboIndex(const QVector<int> &displayOrder, qint64 storedValue)
{
    for (int i = 0; i < displayOrder.size(); ++i) {
        if (displayOrder.at(i) == storedValue)
            return i;
    }
    return 0;
}

int FrisaComboValue(const QVector<int> &displayOrder, int comboIndex)
{
    if (comboIndex >= 0 && comboIndex < displayOrder.size())
        return displayOrder.at(comboIndex);
    return displayOrder.isEmpty() ? 0 : displayOrder.first();
}

QString FrisaOptionKeyword(const QStringList &keywords, const QVector<int> &displayOrder, qint64 storedValue)
{
    return keywords.value(FrisaOptionValue(displayOrder, storedValue));
}

int FrisaIndexValue(const QStringList &captions, qint64 storedValue)
{
    return storedValue >= 0 && storedValue < captions.size() ? int(storedValue) : 0;
}
