#pragma once

#include "view/CAnnotation.h"

// The colour legend of a view.
class CAnnotationColormap : public CAnnotation
{
};
