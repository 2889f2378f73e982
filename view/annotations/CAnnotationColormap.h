#pragma once

#include "view/annotations/CAnnotation.h"

// The colour legend of a view.
class CAnnotationColormap : public CAnnotation
{
};
