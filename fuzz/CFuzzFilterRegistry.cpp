/*
 * Answers filter lookups with one built-in filter and fills a pack with a small fixed set of
 * properties.
 */
#include "CFuzzFilterRegistry.h"

#include "foundation/pack/CDataPropertyPack.h"
#include "foundation/pack/PropertyBuilders.h"

IDataFilter *CFuzzFilterRegistry::FindDataFilter(qint64 id) const
{
    // The pointer refers to the registry's own member, so callers must not delete it or use it
    // after the registry is gone.
    return id == kFilterId ? &m_filter : nullptr;
}

IDataFilter *CFuzzFilterRegistry::FindDataFilterByIdentityKey(const QByteArray &key) const
{
    return key.isEmpty() ? nullptr : &m_filter;
}

void DescribeFuzzProperties(CDataPropertyPack &pack)
{
    pack.SetProperty(CDataProperty("General", "Flag", "Flag", CDataProperty::CheckBox, ""));
    pack.SetProperty(MakeSpinBoxProperty("General", "Count", "Count", QPoint(0, 10), "", "", true));
    pack.SetProperty(MakeLineEditProperty("General", "Label", "Label", false, "", "", 999999));
    pack.SetProperty(MakeComboBoxProperty("Other", "Mode", "Mode", {"a", "b"}, "a"));
}
