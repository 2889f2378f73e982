#pragma once

#include "modules/frisa/model/simulation/CFrisaItem.h"

// A body of the chimera set-up: a container whose block declares the body
// to the solver around the blocks of its children (zones and others).
class CBody : public CFrisaItem
{
public:
    static constexpr qint64 kItemType = 1;
    static constexpr qint64 kCategory = 256;

    CBody();

    // "1D.Multiblock", "1D.External" and name 0 from another body.
    bool UnifyFrom(const CItem *source) override;
    QByteArray GetUnifyData() const override;
    // "# Body: <name> (<number>)" with the simulation's next body number,
    // "-body new <solver name> external|internal [multiblock]", the hole
    // cutting switch, then the children.
    bool WriteInput(QTextStream &out, const QVector<qint64> &excludedIds) override;
};
