/*
 * Words the lines and the closing warning about simulations that an import did not bring back. The
 * caller makes one line per lost entry and passes them together to the warning, which shortens the
 * list.
 */
#include "gui/mainwindow/RestartRefusals.h"

#include "core/modules/IModuleInterface.h"
#include "foundation/ShortenedList.h"

QString UnrestoredEntryLine(const IModuleInterface *module, qint64 moduleType, const QString &refusal,
                            const QString &name)
{
    const QString named = QStringLiteral("'%1'").arg(name);
    if (!module)
        return QStringLiteral("%1: this program has no such module")
            .arg(name.isEmpty() ? QStringLiteral("a simulation of module type %1").arg(moduleType)
                                : QStringLiteral("%1, a simulation of module type %2").arg(named).arg(moduleType));
    // One arg call fills both places, so a percent sign in the name is not taken for a
    // placeholder.
    return QStringLiteral("%1: %2")
        .arg(name.isEmpty() ? QStringLiteral("a %1 simulation").arg(module->GetName()) : named,
             refusal.isEmpty() ? QStringLiteral("it could not be reopened") : refusal);
}

QString UnrestoredImportWarning(const QString &path, const QStringList &lines)
{
    return QStringLiteral("These simulations of the complete restart file %1 did not come back, and the panes were "
                          "rebuilt without them:\n%2")
        .arg(path, ShortenedList(lines, QStringLiteral("\n")));
}
