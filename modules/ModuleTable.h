#pragma once

#include "core/modules/CModuleRegistry.h"

// The modules of the application, in registry order.
const std::vector<ModuleFactory> &ModuleTable();
