#pragma once

#include "foundation/geometry/DVector3D.h"
#include "modules/frisa/model/simulation/CFrisaItem.h"

// A formation of the chimera set-up: a container with reference values (area,
// lengths, point; 999999 is unset) and a list of stages ("Stage.<id>") with
// their spans. Its block wraps the blocks of its children.
class CFormation : public CFrisaItem
{
public:
    static constexpr qint64 kItemType = 4;
    static constexpr qint64 kCategory = 512;

    CFormation();

    // The reference values and name 0 of another formation; its stages stay.
    bool UnifyFrom(const CItem *source) override;
    QByteArray GetUnifyData() const override;
    // "-formation new", the set reference values, the stages, the children,
    // "-formation clear"; the reference point's vertex line before the
    // refpoint line when "1D.RefPointInside" is set, else last.
    bool WriteInput(QTextStream &out, const QVector<qint64> &excludedIds) override;

    // The last stage id plus one (1 for none), its pack made; the id.
    qint64 AddStage();
    void RemoveStage(qint64 stageId);
    QVector<qint64> GetStageIds() const;
    int GetStageCount() const { return GetStageIds().size(); }
    // The stage id at the 0-based position, -1 out of range.
    qint64 GetStageId(int position) const;
    DVector3D GetRefLength() const;
    DVector3D GetRefPoint() const;
};
