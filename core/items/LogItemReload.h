#pragma once

#include <QtGlobal>

class CItem;

// How a module re-reads the file of one of its log items: the module
// installs its reader for its module type; the log dock calls it.
using LogItemReload = bool (*)(CItem &item);

void InstallLogItemReload(qint64 moduleType, LogItemReload reload);
// The reader installed for the module type, or null.
LogItemReload FindLogItemReload(qint64 moduleType);

// Installs a reader from a static object in the module's own source.
struct SLogItemReloadInstallation {
    SLogItemReloadInstallation(qint64 moduleType, LogItemReload reload) { InstallLogItemReload(moduleType, reload); }
};
