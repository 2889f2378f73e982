#include "io/cgns/zones/CgnsSectionRoles.h"

#include <cgnslib.h>

#include <gtest/gtest.h>

// Every element type code reads with its own role: the codes that are
// neither cells nor faces (MIXED, the polyhedral ones, points, lines and
// the codes no type has) are none, whichever codes around them are.
TEST(CgnsSectionRolesTest, EachTypeCodeHasTheRoleOfItsElements)
{
    const struct
    {
        int code;
        ECgnsElementRole role;
        int linearType;
    } cases[] = {
        {CGNS_ENUMV(ElementTypeNull), ECgnsElementRole::Other, 0},
        {CGNS_ENUMV(ElementTypeUserDefined), ECgnsElementRole::Other, 0},
        {CGNS_ENUMV(NODE), ECgnsElementRole::Other, 0},
        {CGNS_ENUMV(BAR_2), ECgnsElementRole::Other, 0},
        {CGNS_ENUMV(BAR_3), ECgnsElementRole::Other, 0},
        {CGNS_ENUMV(TRI_3), ECgnsElementRole::Face, CGNS_ENUMV(TRI_3)},
        {CGNS_ENUMV(QUAD_9), ECgnsElementRole::Face, CGNS_ENUMV(QUAD_4)},
        {CGNS_ENUMV(TETRA_4), ECgnsElementRole::Cell, CGNS_ENUMV(TETRA_4)},
        {CGNS_ENUMV(HEXA_27), ECgnsElementRole::Cell, CGNS_ENUMV(HEXA_8)},
        {CGNS_ENUMV(MIXED), ECgnsElementRole::Other, 0},
        {CGNS_ENUMV(PYRA_13), ECgnsElementRole::Cell, CGNS_ENUMV(PYRA_5)},
        {CGNS_ENUMV(NGON_n), ECgnsElementRole::Other, 0},
        {CGNS_ENUMV(NFACE_n), ECgnsElementRole::Other, 0},
        {CGNS_ENUMV(BAR_4), ECgnsElementRole::Other, 0},
        {CGNS_ENUMV(TRI_15), ECgnsElementRole::Face, CGNS_ENUMV(TRI_3)},
        {CGNS_ENUMV(BAR_5), ECgnsElementRole::Other, 0},
        {CGNS_ENUMV(HEXA_125), ECgnsElementRole::Cell, CGNS_ENUMV(HEXA_8)},
        {CGNS_ENUMV(HEXA_125) + 1, ECgnsElementRole::Other, 0},
        {kCgnsShapeCodes - 1, ECgnsElementRole::Other, 0},
        {kCgnsShapeCodes, ECgnsElementRole::Other, 0},
        {-1, ECgnsElementRole::Other, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(CgnsElementRole(c.code), c.role);
        EXPECT_EQ(CgnsElementShape(c.code).linearType, c.linearType);
    }
}
