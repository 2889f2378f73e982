#include "core/modules/CModuleRegistry.h"
#include "core/startup/CStartup.h"
#include "gui/mainwindow/CMainWindow.h"
#include "modules/ModuleTable.h"

namespace
{
// The managers exist before main runs and are destroyed after it returns.
const bool g_bManagersCreated = CStartup::CreateManagerSingletons();
} // namespace

int main(int argc, char *argv[])
{
    (void)g_bManagersCreated;
    InstallModuleTable(ModuleTable());
    return CStartup::Run(argc, argv, &CMainWindow::RunInteractive);
}
