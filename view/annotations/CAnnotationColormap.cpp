#include "view/annotations/CAnnotationColormap.h"

namespace
{
const IAnnotation::Installation kMakerInstallation([]() -> IAnnotation * { return new CAnnotationColormap(); });
} // namespace
