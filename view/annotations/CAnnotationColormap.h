#pragma once

#include "view/annotations/CAnnotation.h"

#include <QtGlobal>

// The colour legend of a drawable, or of a simulation in one view; a
// drawable's legend names the drawable it describes by id (-1 for none).
class CAnnotationColormap : public CAnnotation
{
public:
    void SetDrawableId(qint64 id) { m_nDrawableId = id; }
    qint64 GetDrawableId() const { return m_nDrawableId; }

private:
    qint64 m_nDrawableId = -1;
};
