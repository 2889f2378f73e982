#pragma once

#include "foundation/TInstalledMaker.h"

#include <QByteArray>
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
    // The record an undo step keeps of it, and putting one back: false, with
    // nothing changed, when the record cannot be read.
    virtual QByteArray SaveRecord() const = 0;
    virtual bool RestoreRecord(const QByteArray &record) = 0;
};

extern template class TInstalledMaker<IAnnotation>;
