/*
 * Holds the count of live fronts, zero before the first.
 */
#include "CTestGridFront.h"

std::atomic<int> CTestGridFront::s_live{0};
