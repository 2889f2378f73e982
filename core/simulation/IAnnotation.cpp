/*
 * Instantiates TInstalledMaker for IAnnotation once, matching the header's extern declaration.
 */
#include "core/simulation/IAnnotation.h"

template class TInstalledMaker<IAnnotation>;
