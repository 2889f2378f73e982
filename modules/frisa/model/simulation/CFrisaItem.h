#pragma once

#include "core/items/CItem.h"
#include "foundation/geometry/STransformMatrix.h"

#include <QString>
#include <QVector>

class QTextStream;

// Base of every chimera item of the Frisa module. Name 0 is the item's own
// name ("NONAME" when new), name 1 its position name; the solver sees the
// display name made into one word, with the appended id that keeps names
// unique in one input file and the crop piece of a zone. Each item writes
// its block of the solver input file; the base writes its children's.
class CFrisaItem : public CItem
{
public:
    CFrisaItem();
    ~CFrisaItem() override;

    // The display name without white space, "@", "#" and "-" (the latter
    // two as "_" for "@" and "-"), then "_Id%1" with the appended id when
    // one is set and "_Crop%1" with the crop index + 1 when it is not -1.
    virtual QString GetSolverName(qint64 cropIndex) const;
    // The name the item had in the run analysed back into the simulation.
    virtual void SetAnalyzeName(const QString &name);
    virtual QString GetAnalyzeName() const;
    // -1 for none; setting -1 removes the key.
    virtual void SetAppendedId(qint64 id);
    virtual qint64 GetAppendedId() const;
    // Writes the blocks of the direct children in ascending id order, each
    // followed by an empty line, skipping the excluded ids. False, after
    // what was written, when the simulation, a child or a child's block is
    // missing, or when a child is already being written (a damaged child
    // list that loops).
    virtual bool WriteInput(QTextStream &out, const QVector<qint64> &excludedIds);
    // Whether a zone below the item, not excluded, is cropped into more
    // than one piece.
    virtual bool HasCroppedChild(const QVector<qint64> &excludedIds) const;
    virtual QString GetPositionName() const;
    virtual void SetPositionName(const QString &name);

    // The placement of the item's shape; the identity when new. Not saved.
    const STransformMatrix &GetTransformRecord() const { return m_TransformRecord; }
    void SetTransformRecord(const STransformMatrix &transform) { m_TransformRecord = transform; }

private:
    STransformMatrix m_TransformRecord;
    bool m_bWritingInput = false;
};
