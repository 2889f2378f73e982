#pragma once

#include "data/solution/CSolution.h"

// Several structured solutions covering parts of one index box, answered as
// one: each node comes from the first part, in list order, that holds it.
// Built for one request: it deletes itself on Dispose and then disposes
// its parts.
class CSolutionPack : public CSolution
{
public:
    explicit CSolutionPack(const std::vector<CSolution *> &parts);
    ~CSolutionPack() override;

    void Dispose() override;

    void CreateStorage() override;
    bool HasStorage() override;
    DVector3D GetVector(const qint64 &index) override;
    double GetVectorInto(const qint64 &index, DVector3D &out) override;
    double GetValue(const qint64 &index) override;

    bool IsNodeValid(qint64 i, qint64 j, qint64 k) override;
    DVector3D GetVectorAtIJK(const IVector3D &ijk) override;
    DVector3D GetVectorAtIJK2(const IVector3D &ijk) override;
    DVector3D GetVectorAt(const qint64 &i, const qint64 &j, const qint64 &k) override;
    double GetVectorAtIJKInto(const IVector3D &ijk, DVector3D &out) override;
    double GetVectorAtIJKInto2(const IVector3D &ijk, DVector3D &out) override;
    double GetVectorAtInto(const qint64 &i, const qint64 &j, const qint64 &k, DVector3D &out) override;
    double GetValueAtIJK(const IVector3D &ijk) override;
    double GetValueAtIJK2(const IVector3D &ijk) override;
    double GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k) override;

    // Combines the parts' ranges; ties keep the earlier part.
    void ComputeValueRange() override;
    // The parts' part lists joined, each solution once.
    std::vector<CSolution *> GetPartList() override;

    qint64 GetPartCount() const { return static_cast<qint64>(m_parts.size()); }

private:
    // The first part that holds the node, or null.
    CSolution *PartAt(qint64 i, qint64 j, qint64 k);
    // The node of the pack's box at a linear index; false for an empty box.
    bool NodeOfIndex(qint64 index, qint64 &i, qint64 &j, qint64 &k) const;

    std::vector<CSolution *> m_parts;
};
