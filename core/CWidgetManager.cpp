/*
 * Supplies the single widget manager, built on first use and shared by callers.
 */
#include "core/CWidgetManager.h"

CWidgetManager *CWidgetManager::Instance()
{
    static CWidgetManager instance;
    return &instance;
}

void CWidgetManager::UpdateViews(qint64, bool, bool) {}
