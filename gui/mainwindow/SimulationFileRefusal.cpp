/*
 * Explains in one sentence why a file cannot be opened as a simulation. A plausible module name at
 * its start decides between the two module answers; without one, the file's content is examined,
 * and a structured data file gets a hint added to the refusal.
 */
#include "gui/mainwindow/SimulationFileRefusal.h"

#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "io/detection/SolutionFileDetection.h"

#include <algorithm>

namespace
{
// The module type of the structured data module, which analyses grid, q
// and function files.
constexpr qint64 kStructuredModuleType = 1;
// Longer texts at the start of a file are taken for no module name.
constexpr int kLongestModuleName = 64;

IModuleInterface *ModuleNamed(const CModuleRegistry &registry, const QString &name)
{
    for (IModuleInterface *module : registry.GetModules()) {
        if (module->GetName() == name)
            return module;
    }
    return nullptr;
}

QString DataFileHint(const QString &path, const CModuleRegistry &registry)
{
    const bool structured = IsStructuredGridCode(DetectGridFileType(path, true, false)) ||
                            DetectSolutionFileType(path) != 0;
    IModuleInterface *module = structured ? FindModuleByType(registry, kStructuredModuleType) : nullptr;
    // The hint names a menu entry, so it is given only when the structured module is present and
    // can analyse.
    if (!module || !module->CanAnalyze())
        return QString();
    return QStringLiteral("\n\nIt is a structured data file, which Analyze... > %1 reads.").arg(module->GetName());
}
} // namespace

QString DescribeUnopenableSimulationFile(const QString &path, const QString &moduleName,
                                         const CModuleRegistry &registry)
{
    // Bytes of a foreign file can also be read as a name, so the text must be non-empty, printable
    // and at most 64 characters long: 64 pass, 65 do not.
    const bool named = !moduleName.isEmpty() && moduleName.size() <= kLongestModuleName &&
                       std::all_of(moduleName.begin(), moduleName.end(), [](QChar c) { return c.isPrint(); });
    if (named) {
        if (ModuleNamed(registry, moduleName))
            return QStringLiteral("%1 is a simulation file of the %2 module, which opens no simulation files.")
                .arg(path, moduleName);
        return QStringLiteral("%1 is a simulation file of the module \"%2\", which is not available here.")
            .arg(path, moduleName);
    }
    return QStringLiteral("%1 is not a MORVA simulation file.").arg(path) + DataFileHint(path, registry);
}
