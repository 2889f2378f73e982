// The application's entry point with the test module as its only module, so
// that the start-up tests can run batch mode as a real process.
#include "core/modules/CModuleRegistry.h"
#include "core/startup/CStartup.h"
#include "gui/mainwindow/CMainWindow.h"

#include "support/core/CTestModule.h"

namespace
{
const bool g_bManagersCreated = CStartup::CreateManagerSingletons();
} // namespace

int main(int argc, char *argv[])
{
    (void)g_bManagersCreated;
    RegisterModules(GetModuleRegistry(), {&CTestModule::Create});
    return CStartup::Run(argc, argv, &CMainWindow::RunInteractive);
}
