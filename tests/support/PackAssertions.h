#pragma once

#include "foundation/pack/CDataPack.h"

#include <gtest/gtest.h>

// Success when both packs hold the same tables, names and values in the
// same order, and the same children recursively; otherwise names the first
// difference by its path.
::testing::AssertionResult SamePackContents(const CDataPack &expected, const CDataPack &actual);

// Success when every child in the tree names its container as Parent.
::testing::AssertionResult ParentsConsistent(const CDataPack &pack);
