#pragma once

#include <cstddef>

// Asks the system to back the whole 2 MiB pages inside a large, freshly
// allocated array with huge pages, so that filling it takes a fault per
// 2 MiB instead of per 4 KiB. Contents are unchanged; does nothing for
// small arrays and where the system has no such advice.
void AdviseLargeArray(void *array, std::size_t bytes);
