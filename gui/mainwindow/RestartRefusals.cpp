#include "gui/mainwindow/RestartRefusals.h"

#include "core/modules/IModuleInterface.h"
#include "foundation/ShortenedList.h"

QString UnrestoredEntryLine(const IModuleInterface *module, qint64 moduleType, const QString &refusal)
{
    if (!module)
        return QStringLiteral("a simulation of module type %1: this program has no such module").arg(moduleType);
    return QStringLiteral("a %1 simulation: %2")
        .arg(module->GetName(), refusal.isEmpty() ? QStringLiteral("it could not be reopened") : refusal);
}

QString UnrestoredImportWarning(const QString &path, const QStringList &lines)
{
    return QStringLiteral("These simulations of the complete restart file %1 did not come back, and the panes were "
                          "rebuilt without them:\n%2")
        .arg(path, ShortenedList(lines, QStringLiteral("\n")));
}
