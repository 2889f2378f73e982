#pragma once

#include "data/solution/ISolution.h"
#include "data/solution/ISolutionLookup.h"

#include <QMap>
#include <QVector>

#include <functional>
#include <memory>
#include <tuple>

// A structured solution over values held in memory, (i, j, k) from 1 with
// i fastest. It counts its disposals; the range starts unset.
class CArraySolution : public IStructredSolution
{
public:
    CArraySolution(const IVector3D &dims, QVector<double> values);

    void Dispose() override { ++m_nDisposals; }
    qint64 GetBlockIndex() const override { return 0; }
    qint64 GetSolutionIndex() const override { return 0; }
    qint32 GetPrecision() const override { return 1; }
    DVector3D GetVector(const qint64 &index) override { return DVector3D{1, 1, 1} * GetValue(index); }
    double GetVectorInto(const qint64 &index, DVector3D &out) override { return (out = GetVector(index)).x; }
    double GetValue(const qint64 &index) override { return m_Values.value(int(index)); }
    SolutionRange GetValueRange(int component, bool compute) override;
    void SetValueRange(int component, const SolutionRange &range) override { m_Ranges[component] = range; }
    double GetValueAt(const qint64 &i, const qint64 &j, const qint64 &k) override;

    int m_nDisposals = 0;

private:
    IVector3D m_Dims;
    QVector<double> m_Values;
    SolutionRange m_Ranges[3];
};

// An unstructured solution: the same values by linear index only.
class CListSolution : public ISolution
{
public:
    explicit CListSolution(QVector<double> values);

    void Dispose() override { ++m_nDisposals; }
    qint64 GetBlockIndex() const override { return 0; }
    qint64 GetSolutionIndex() const override { return 0; }
    qint32 GetPrecision() const override { return 1; }
    DVector3D GetVector(const qint64 &index) override { return DVector3D{1, 1, 1} * GetValue(index); }
    double GetVectorInto(const qint64 &index, DVector3D &out) override { return (out = GetVector(index)).x; }
    double GetValue(const qint64 &index) override { return m_Values.value(int(index)); }
    SolutionRange GetValueRange(int component, bool) override { return m_Ranges[component]; }
    void SetValueRange(int component, const SolutionRange &range) override { m_Ranges[component] = range; }

    int m_nDisposals = 0;

private:
    QVector<double> m_Values;
    SolutionRange m_Ranges[3];
};

// Serves solutions and grids set by the test and records what it is asked;
// installs itself while it lives.
class CFakeSolutionLookup : public ISolutionLookup
{
public:
    CFakeSolutionLookup();
    ~CFakeSolutionLookup() override;

    ISolution *GetSolution(qint64 variableId, qint64 simulationId, qint64 itemId, double time,
                           const IVector3D &windowMin, const IVector3D &windowMax) override;
    bool HasSolution(qint64 variableId, qint64 simulationId) override;
    void DropGradientFields(const QVector<qint64> &variableIds) override { m_Dropped.append(variableIds); }
    IGrid *GetGrid(qint64 simulationId, qint64 itemId, qint64 subId, double time) override;

    // The solution served for the variable on the item of the simulation
    // (the lookup keeps ownership).
    void SetSolution(qint64 variableId, qint64 simulationId, qint64 itemId, ISolution *solution);
    void SetGrid(qint64 simulationId, qint64 itemId, IGrid *grid);

    QVector<QVector<qint64>> m_Dropped;
    QVector<std::tuple<qint64, qint64>> m_Provided; // (variable, simulation) pairs that have data
    int m_nSolutionRequests = 0;
    QVector<double> m_RequestTimes;

private:
    QMap<std::tuple<qint64, qint64, qint64>, std::shared_ptr<ISolution>> m_Solutions;
    QMap<std::tuple<qint64, qint64>, IGrid *> m_Grids;
};
