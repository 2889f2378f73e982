// The log dock re-reads Kelvo and Tarno log items as dashed tables.
#include "core/items/LogItemReload.h"
#include "modules/kelvo/shared/model/CKelvoLogItem.h"

namespace
{
bool ReloadKelvoLog(CItem &item)
{
    auto *log = dynamic_cast<CKelvoLogItem *>(&item);
    return log && log->LoadLogFile();
}

constexpr qint64 kKelvoType = 2;
constexpr qint64 kTarnoType = 3;
const SLogItemReloadInstallation kKelvo(kKelvoType, ReloadKelvoLog);
const SLogItemReloadInstallation kTarno(kTarnoType, ReloadKelvoLog);
} // namespace
