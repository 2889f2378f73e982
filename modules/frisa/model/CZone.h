#pragma once

#include "modules/frisa/model/CFrisaItem.h"

// A structured grid block of the chimera set-up. Before an input file is
// written a zone may be cut into crop pieces; one with fewer than two
// pieces is written whole.
class CZone : public CFrisaItem
{
public:
    static constexpr qint64 kItemType = 0;
    static constexpr qint64 kCategory = 128;

    CZone();
    ~CZone() override;

    // The number of crop pieces; none until the zone keeps its crop lists.
    virtual qint64 GetCropCount() const;
    // More than one crop piece.
    virtual bool IsCropped() const;
};
