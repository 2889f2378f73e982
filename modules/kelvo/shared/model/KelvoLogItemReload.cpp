// The log dock re-reads Kelvo and Tarno log items as dashed tables.
#include "core/items/LogItemReload.h"
#include "foundation/IPromptService.h"
#include "modules/kelvo/shared/model/CKelvoLogItem.h"

namespace
{
bool ReloadKelvoLog(CItem &item)
{
    auto *log = dynamic_cast<CKelvoLogItem *>(&item);
    // An item of another class is declined with false and without a message.
    if (!log)
        return false;
    QString reason;
    const bool read = log->LoadLogFile(&reason);
    // A failed read that gives no reason stays silent; the caller still gets false.
    if (!read && !reason.isEmpty())
        IPromptService::Instance().Critical(nullptr, QStringLiteral("Read File"), reason);
    return read;
}

constexpr qint64 kKelvoType = 2;
constexpr qint64 kTarnoType = 3;
// Both types share one function, so an item of either type must be a CKelvoLogItem to be read
// again.
const SLogItemReloadInstallation kKelvo(kKelvoType, ReloadKelvoLog);
const SLogItemReloadInstallation kTarno(kTarnoType, ReloadKelvoLog);
} // namespace
