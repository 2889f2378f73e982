#pragma once

#include "data/solution/CSolution.h"

#include <QMutex>

#include <atomic>

// The file-backed front of one block of a solution file. It knows where
// the values lie and, at CreateStorage, makes the storage that matches the
// file's type code; then it forwards every data operation to it. Without a
// storage it answers zeros. The storage lives as long as the mask.
class CSolutionMask : public CSolution
{
public:
    CSolutionMask() = default;
    ~CSolutionMask() override;

    // The file holds integer codes per node; set before the storage is made.
    void SetIntegerData(bool integerData) { m_bIntegerData = integerData; }
    bool IsIntegerData() const { return m_bIntegerData; }

    void CreateStorage() override;
    bool HasStorage() override;
    ISolution *GetDataSolution() override;

    DVector3D GetVector(const qint64 &index) override;
    double GetVectorInto(const qint64 &index, DVector3D &out) override;
    double GetValue(const qint64 &index) override;
    SolutionRange GetValueRange(int component, bool compute) override;
    void SetValueRange(int component, const SolutionRange &range) override;

    IVector3D GetNodeDims() const override;
    void SetNodeDims(const IVector3D &dims) override;
    IVector3D GetOrigin() const override;
    bool IsAvailable() const override;
    IVector3D GetWindowMin() const override;
    IVector3D GetWindowMax() const override;
    bool IsIndexInside(qint64 i, qint64 j, qint64 k) override;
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

    IVector3D GetValueMinLocation(int component) override;
    IVector3D GetValueMaxLocation(int component) override;
    void ComputeValueRange() override;
    std::vector<CSolution *> GetPartList() override;

    // The storage's memory id; -1 without a storage.
    qint64 GetMemoryId() const override;

private:
    CSolution *Storage() const { return m_pStorage.load(std::memory_order_acquire); }

    bool m_bIntegerData = false;
    std::atomic<CSolution *> m_pStorage{nullptr};
    std::atomic<bool> m_bCreationWanted{true};
    // Workers that hand out the mask at the same time make one storage.
    QMutex m_createMutex;
};
