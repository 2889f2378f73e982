#include "core/CStartup.h"

namespace
{
// The managers exist before main runs and are destroyed after it returns.
const bool g_bManagersCreated = CStartup::CreateManagerSingletons();
} // namespace

int main(int argc, char *argv[])
{
    (void)g_bManagersCreated;
    return CStartup::Run(argc, argv);
}
