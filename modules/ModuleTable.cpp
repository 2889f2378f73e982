#include "modules/ModuleTable.h"

#include "modules/cgns/CCgnsModule.h"
#include "modules/frisa/CFrisaModule.h"
#include "modules/kelvo/CCgnsUnstructModule.h"
#include "modules/kelvo/CKelvoModule.h"
#include "modules/structured/CCgnsStructModule.h"
#include "modules/structured/CPlot3DModule.h"
#include "modules/tarno/CTarnoModule.h"

const std::vector<ModuleFactory> &ModuleTable()
{
    // Each module joins with one line, in this order: Frisa (type 0),
    // PLOT3D (1), Kelvo (2), Tarno (3), CGNS (6), CGNS Structured (7),
    // CGNS Unstructured (8).
    static const std::vector<ModuleFactory> table = {
        &CFrisaModule::Create,
        &CPlot3DModule::Create,
        &CKelvoModule::Create,
        &CTarnoModule::Create,
        &CCgnsModule::Create,
        &CCgnsStructModule::Create,
        &CCgnsUnstructModule::Create,
    };
    return table;
}
