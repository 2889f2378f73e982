#pragma once

#include "core/CModuleRegistry.h"

// The modules of the application, in registry order.
const std::vector<ModuleFactory> &ModuleTable();
