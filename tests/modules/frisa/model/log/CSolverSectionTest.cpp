// The rows of the solver-section readers' tables.
#include "support/modules/frisa/CSolverSectionFixture.h"

TEST_P(CSolverSectionTest, StoresTheEchoedSettings)
{
    ASSERT_TRUE(RunSection(GetParam().header, GetParam(), GetParam().reader));
    ExpectKeys(GetParam());
}
