#pragma once

#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"

#include <QString>
#include <QVector>

// A Frisa item of any item type whose block is one line, "<solver name>",
// followed by its children's blocks; a failing one writes its line and
// answers false.
class CFrisaTestItem : public CFrisaItem
{
public:
    explicit CFrisaTestItem(qint64 itemType);

    bool WriteInput(QTextStream &out, const QVector<qint64> &excludedIds) override;

    bool m_bFails = false;
};

// A zone with the crop pieces the test gives it.
class CCroppedTestZone : public CZone
{
public:
    qint64 GetCropCount() const override { return m_nCropCount; }

    qint64 m_nCropCount = 0;
};

// A Frisa simulation held by the simulation manager in a view, which takes
// the items a test makes.
class CFrisaTestSimulation : public CFrisaSimulation
{
public:
    // A new simulation registered in the view.
    static CFrisaTestSimulation *Added(qint64 viewId);

    // Appends the item named name (and positioned at position when given);
    // its id.
    qint64 Add(CFrisaItem *item, const QString &name, const QString &position = QString());
    // An item of the type whose block is its solver name.
    CFrisaTestItem *AddTestItem(qint64 itemType, const QString &name);
};
