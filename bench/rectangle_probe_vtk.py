#!/usr/bin/python3
"""VTK 9.1's side of the streamline dock's Rectangle Add: the seed points probed in the blocks.

    /usr/bin/python3 bench/rectangle_probe_vtk.py GRID.x POINTS.raw [--repeat N] [--sequential]

GRID.x is a PLOT3D grid without record markers (block count, dimensions, then each
block's x, y and z as little-endian doubles); POINTS.raw holds the seeds as x, y, z
doubles. Both are built into memory before any clock starts. Two probes locate the
points, each timed through its Update() alone with a vtkStaticCellLocator (whose build
each Update includes):
- "blocks": one vtkProbeFilter per block, the two run in turn;
- "composite": one vtkCompositeDataProbeFilter over the blocks as a multi-block set.
One untimed Update of each comes first. Prints the SMP backend and its threads, then
one line per timed run: "<probe> <milliseconds> <points found>". With one CPU in the
process's affinity mask (taskset -c N), or --sequential, VTK runs on its Sequential
backend.
"""

import argparse
import os
import sys
import time

import numpy as np

try:
    import vtk
    from vtk.util import numpy_support
except ImportError:
    sys.exit("needs VTK for /usr/bin/python3: apt-get install python3-vtk9")


def read_blocks(path):
    raw = open(path, "rb").read()
    count = int(np.frombuffer(raw, "<i4", 1, 0)[0])
    dims = np.frombuffer(raw, "<i4", 3 * count, 4).reshape(count, 3)
    at = 4 + 12 * count
    grids = []
    for d in dims:
        n = int(d[0] * d[1] * d[2])
        xyz = np.frombuffer(raw, "<f8", 3 * n, at).reshape(3, n)
        at += 24 * n
        points = vtk.vtkPoints()
        points.SetData(numpy_support.numpy_to_vtk(np.ascontiguousarray(xyz.T), deep=True))
        grid = vtk.vtkStructuredGrid()
        grid.SetDimensions(int(d[0]), int(d[1]), int(d[2]))
        grid.SetPoints(points)
        grids.append(grid)
    return grids


def read_points(path):
    xyz = np.fromfile(path, dtype="<f8").reshape(-1, 3)
    points = vtk.vtkPoints()
    points.SetData(numpy_support.numpy_to_vtk(np.ascontiguousarray(xyz), deep=True))
    data = vtk.vtkPolyData()
    data.SetPoints(points)
    return data


def found(probe):
    mask = probe.GetOutput().GetPointData().GetArray(probe.GetValidPointMaskArrayName())
    return int(numpy_support.vtk_to_numpy(mask).sum())


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("grid")
    parser.add_argument("points")
    parser.add_argument("--repeat", type=int, default=5)
    parser.add_argument("--sequential", action="store_true")
    args = parser.parse_args()
    if args.sequential or len(os.sched_getaffinity(0)) == 1:
        vtk.vtkSMPTools.SetBackend("Sequential")
    print("backend", vtk.vtkSMPTools.GetBackend(), vtk.vtkSMPTools.GetEstimatedNumberOfThreads())

    grids = read_blocks(args.grid)
    seeds = read_points(args.points)
    per_block = []
    for grid in grids:
        probe = vtk.vtkProbeFilter()
        probe.SetInputData(seeds)
        probe.SetSourceData(grid)
        probe.SetCellLocatorPrototype(vtk.vtkStaticCellLocator())
        per_block.append(probe)
    multi = vtk.vtkMultiBlockDataSet()
    for b, grid in enumerate(grids):
        multi.SetBlock(b, grid)
    composite = vtk.vtkCompositeDataProbeFilter()
    composite.SetInputData(seeds)
    composite.SetSourceData(multi)
    composite.SetCellLocatorPrototype(vtk.vtkStaticCellLocator())

    def timed(probes):
        seconds = 0.0
        for probe in probes:
            probe.Modified()
            start = time.perf_counter()
            probe.Update()
            seconds += time.perf_counter() - start
        return seconds * 1000.0, sum(found(probe) for probe in probes)

    runs = [("blocks", per_block), ("composite", [composite])]
    for _, probes in runs:
        timed(probes)
    for _ in range(args.repeat):
        for name, probes in runs:
            milliseconds, count = timed(probes)
            print(name, f"{milliseconds:.3f}", count, flush=True)


if __name__ == "__main__":
    main()
