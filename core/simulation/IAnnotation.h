#pragma once

#include "foundation/TInstalledMaker.h"

#include <QPoint>

// Something a 3D view draws over its scene, at a position in widget pixels.
// The installed maker gives the one kind core makes: the colour legend a
// simulation keeps per view.
class IAnnotation : public TInstalledMaker<IAnnotation>
{
public:
    virtual ~IAnnotation() = default;

    virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void SetPosition(const QPoint &position) = 0;
    virtual QPoint GetPosition() const = 0;
};

extern template class TInstalledMaker<IAnnotation>;
