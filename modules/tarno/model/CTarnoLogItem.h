#pragma once

#include "modules/kelvo/shared/model/CKelvoLogItem.h"

// A log file the Tarno solver writes (item type 1, category 32), read as
// the Kelvo solver's logs are.
class CTarnoLogItem : public CKelvoLogItem
{
public:
    CTarnoLogItem() = default;
};
