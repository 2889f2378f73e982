#pragma once

// The benchmarks' VTK side: scripts run by Debian's /usr/bin/python3 with
// python3-vtk9 on files the benchmark writes as raw little-endian arrays.
#include "foundation/geometry/DVector3D.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QVector>

#include <cstdio>

// What every script starts with: the modules and the helpers the scripts share.
constexpr const char *kVtkScriptPrelude = R"(
import sys, time
import numpy as np
import vtk
from vtk.util import numpy_support

def vtk_points(xyz):
    points = vtk.vtkPoints()
    points.SetData(numpy_support.numpy_to_vtk(np.ascontiguousarray(xyz), deep=True))
    return points

def point_set(xyz):
    data = vtk.vtkPolyData()
    data.SetPoints(vtk_points(xyz))
    return data

def structured_grid(dims, xyz):
    grid = vtk.vtkStructuredGrid()
    grid.SetDimensions(int(dims[0]), int(dims[1]), int(dims[2]))
    grid.SetPoints(vtk_points(xyz))
    return grid

def tetrahedra(nodes_path, tets_path):
    tets = np.fromfile(tets_path, dtype='<i8').reshape(-1, 4)
    cells = np.hstack([np.full((tets.shape[0], 1), 4, dtype=np.int64), tets]).ravel()
    array = vtk.vtkCellArray()
    array.SetCells(tets.shape[0], numpy_support.numpy_to_vtkIdTypeArray(cells, deep=True))
    grid = vtk.vtkUnstructuredGrid()
    grid.SetPoints(vtk_points(np.fromfile(nodes_path, dtype='<f8').reshape(-1, 3)))
    grid.SetCells(vtk.VTK_TETRA, array)
    return grid

def best_update_ms(algorithm, repeat):
    best = float('inf')
    for _ in range(repeat):
        algorithm.Modified()
        start = time.perf_counter()
        algorithm.Update()
        best = min(best, time.perf_counter() - start)
    return best * 1000.0

def set_velocity(grid, uvw):
    velocity = numpy_support.numpy_to_vtk(np.ascontiguousarray(uvw), deep=True)
    velocity.SetName('velocity')
    grid.GetPointData().SetVectors(velocity)

def rk4_tracer(data, seeds, steps):
    tracer = vtk.vtkStreamTracer()
    tracer.SetInputData(data)
    tracer.SetSourceData(seeds)
    tracer.SetInputArrayToProcess(0, 0, 0, 0, 'velocity')
    tracer.SetIntegratorTypeToRungeKutta4()
    tracer.SetIntegrationStepUnit(2)
    tracer.SetInitialIntegrationStep(0.2)
    tracer.SetMinimumIntegrationStep(0.2)
    tracer.SetMaximumIntegrationStep(0.2)
    tracer.SetMaximumNumberOfSteps(steps)
    tracer.SetMaximumPropagation(1e9)
    tracer.SetTerminalSpeed(1e-12)
    return tracer

# Times the forward trace from the seeds in the file; prints the lines and
# points it made, then its best time in milliseconds.
def print_forward_trace(grid, seeds_path, steps, repeat):
    tracer = rk4_tracer(grid, point_set(np.fromfile(seeds_path, dtype='<f8').reshape(-1, 3)), steps)
    tracer.SetIntegrationDirectionToForward()
    best = best_update_ms(tracer, repeat)
    print(tracer.GetOutput().GetNumberOfLines(), tracer.GetOutput().GetNumberOfPoints())
    print(best)
)";

// Runs /usr/bin/python3 with the arguments; the lines it printed, or none
// (the reason on stderr) when it could not run. None at once when
// MORVA_BENCH_NO_VTK is set, as when bench/compare_vtk.py times VTK itself.
inline QList<QByteArray> RunPython(const QStringList &arguments, int timeoutMs)
{
    if (!qEnvironmentVariableIsEmpty("MORVA_BENCH_NO_VTK"))
        return {};
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), arguments);
    if (!python.waitForFinished(timeoutMs) || python.exitCode() != 0) {
        std::fprintf(stderr, "VTK not timed (needs /usr/bin/python3 with python3-vtk9): %s\n",
                     python.readAllStandardError().right(400).constData());
        return {};
    }
    return python.readAllStandardOutput().trimmed().split('\n');
}

// Runs the script after the prelude with the arguments, as RunPython.
inline QList<QByteArray> RunVtkScript(const char *script, const QStringList &arguments, int timeoutMs)
{
    const QString program = QString::fromLatin1(kVtkScriptPrelude) + QString::fromLatin1(script);
    return RunPython(QStringList{QStringLiteral("-c"), program} + arguments, timeoutMs);
}

inline void WriteRawFile(const QString &path, const void *data, size_t bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(static_cast<const char *>(data), qint64(bytes));
}

// The points as x, y, z doubles one after the other.
inline void WriteRawPoints(const QString &path, const QVector<DVector3D> &points)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    for (const DVector3D &p : points) {
        const double xyz[3] = {p.x, p.y, p.z};
        file.write(reinterpret_cast<const char *>(xyz), sizeof(xyz));
    }
}
