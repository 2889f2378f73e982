/*
 * Gives a zone its type and category and reports it as uncropped.
 */
#include "modules/frisa/model/CZone.h"

CZone::CZone()
{
    SetItemType(kItemType);
    SetCategory(kCategory);
}

CZone::~CZone() = default;

qint64 CZone::GetCropCount() const { return 0; }
bool CZone::IsCropped() const { return GetCropCount() > 1; }
