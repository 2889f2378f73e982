#pragma once

#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"

#include <QCoreApplication>
#include <QEvent>

// Empties both analysis managers, deleting the items the event loop would.
inline void ResetAnalysis()
{
    CAnalyzeItemManager::Instance()->DeleteAllAnalyzeItems();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CDataFilterManager *filters = CDataFilterManager::Instance();
    while (!filters->DataFilters().isEmpty())
        filters->DeleteDataFilter(filters->DataFilters().first()->FilterId);
}
