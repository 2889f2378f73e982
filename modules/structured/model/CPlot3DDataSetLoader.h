#pragma once

#include "foundation/pack/CDataPack.h"

#include <QStringList>
#include <QVector>

class CPlot3DSimulation;

// Turns the file sets of a PLOT3D data set into the simulation's block
// items, their grid and solution registrations, primary variables, times
// and data-set keys. Only headers are read; the data is read on demand.
// Replace mode makes the sets the data set (blocks still selected and files
// still in the set are kept when the block dimensions did not change); add
// mode adds the grid set's blocks, numbered on from the largest block index.
class CPlot3DDataSetLoader
{
public:
    explicit CPlot3DDataSetLoader(CPlot3DSimulation &simulation) : m_Simulation(simulation) {}

    bool Load(const CDataPack &gridSet, const CDataPack &qSet, const QVector<CDataPack> &functionSets,
              bool readTransient, bool add);

private:
    struct SFiles
    {
        QStringList files;
        QVector<qint64> codes;
    };
    // The set's series (when read), else its file list, else its file; the
    // codes of a series, else -1 per file. A code list shorter than its
    // series drops the files without a code.
    static SFiles FilesOf(const CDataPack &set, bool readTransient, bool useNameList);
    qint64 FindOrCreateVariable(const QString &name, bool blanking) const;
    void ReadQHeader(const QString &path);
    void StoreKeys(const CDataPack &gridSet, const CDataPack &qSet, const QVector<CDataPack> &functionSets,
                   const SFiles &grids, const SFiles &qs, bool readTransient, bool add);

    CPlot3DSimulation &m_Simulation;
};
