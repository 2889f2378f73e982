#pragma once

#include "modules/frisa/model/zones/CZone.h"

#include <QByteArray>

// A zone whose grid key the test gives it: zones of one key that are linked
// are linked occurrences without a grid to compare.
class CKeyedTestZone : public CZone
{
public:
    explicit CKeyedTestZone(const QByteArray &key) : m_Key(key) {}

    QByteArray GetCompositeGridKey() override { return m_Key; }

private:
    QByteArray m_Key;
};
