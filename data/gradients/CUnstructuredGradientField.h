#pragma once

#include "data/gradients/CGradientFieldBase.h"

// The gradient field of an unstructured zone, by the zone's node index.
class CUnstructuredGradientField : public CGradientFieldBase
{
};
