#!/usr/bin/python3
"""Times VTK 9.1 locating the points of bench_LocatePointBench and prints MORVA/VTK ratios.

    /usr/bin/python3 bench/locate_vtk.py --build build

The MORVA benchmark runs first with MORVA_BENCH_DATA set to a data folder, where it writes
curved100.x (one curved 100^3 block, double precision, record markers) and
locate-points.bin (100 paths of 1000 points, then 10000 random points, as x y z doubles).
VTK then probes the same points in the same grid: vtkProbeFilter with a
vtkStaticCellLocator (the locator's build included), and vtkStaticCellLocator.FindCell of
each random point with the locator built before the clock, against BM_LocateInBlock (the
block's box tree built before the clock). FindCell is called from Python: the time of as
many calls for a point outside the locator's bounds is also shown and taken off. Both
sides run pinned to --cpu, VTK on its Sequential SMP backend. Times are the best of
--repeat runs; a ratio below 1 means MORVA is faster.
"""

import argparse
import array
import json
import math
import os
import subprocess
import sys
import tempfile
import time

try:
    import vtk
except ImportError:
    sys.exit("needs VTK for /usr/bin/python3: apt-get install python3-vtk9")

PATH_POINTS = 100 * 1000
RANDOM_POINTS = 10000


def run_morva(exe, data, repeat):
    env = dict(os.environ, MORVA_BENCH_DATA=data, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([exe, "--benchmark_format=json", f"--benchmark_repetitions={repeat}"],
                         env=env, capture_output=True, text=True, check=True)
    times = {}
    for bench in json.loads(out.stdout)["benchmarks"]:
        if bench.get("run_type", "iteration") != "iteration":
            continue
        name = bench["run_name"].replace("/real_time", "")
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[bench["time_unit"]]
        times[name] = min(times.get(name, math.inf), bench["real_time"] * scale)
    return times


def probe_time(grid, points, repeat):
    polydata = vtk.vtkPolyData()
    vtk_points = vtk.vtkPoints()
    vtk_points.SetDataTypeToDouble()
    for n in range(0, len(points), 3):
        vtk_points.InsertNextPoint(points[n], points[n + 1], points[n + 2])
    polydata.SetPoints(vtk_points)
    best, found = math.inf, 0
    for _ in range(repeat):
        probe = vtk.vtkProbeFilter()
        probe.SetInputData(polydata)
        probe.SetSourceData(grid)
        probe.SetCellLocatorPrototype(vtk.vtkStaticCellLocator())
        start = time.perf_counter()
        probe.Update()
        best = min(best, time.perf_counter() - start)
        mask = probe.GetOutput().GetPointData().GetArray(probe.GetValidPointMaskArrayName())
        found = sum(1 for i in range(mask.GetNumberOfTuples()) if mask.GetTuple1(i) != 0)
    return best, found


def find_cell_time(grid, points, repeat):
    """Best seconds of FindCell over the points, the same for calls that return at once, and the found."""
    locator = vtk.vtkStaticCellLocator()
    locator.SetDataSet(grid)
    locator.BuildLocator()
    xyz = [(points[n], points[n + 1], points[n + 2]) for n in range(0, len(points), 3)]
    far = (1e30, 1e30, 1e30)
    best, calls, found = math.inf, math.inf, 0
    for _ in range(repeat):
        start = time.perf_counter()
        found = sum(1 for p in xyz if locator.FindCell(p) >= 0)
        best = min(best, time.perf_counter() - start)
        start = time.perf_counter()
        for _ in xyz:
            locator.FindCell(far)
        calls = min(calls, time.perf_counter() - start)
    return best, calls, found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)))
    args = parser.parse_args()
    os.sched_setaffinity(0, {args.cpu})  # the MORVA benchmark inherits it
    vtk.vtkSMPTools.SetBackend("Sequential")
    exe = os.path.join(args.build, "bench", "bench_LocatePointBench")
    with tempfile.TemporaryDirectory() as data:
        morva = run_morva(exe, data, args.repeat)
        reader = vtk.vtkMultiBlockPLOT3DReader()
        reader.SetXYZFileName(os.path.join(data, "curved100.x"))
        reader.SetBinaryFile(1)
        reader.SetMultiGrid(1)
        reader.SetDoublePrecision(1)
        reader.SetHasByteCount(1)
        reader.SetIBlanking(0)
        reader.SetTwoDimensionalGeometry(0)
        reader.SetByteOrderToLittleEndian()
        reader.Update()
        grid = reader.GetOutput().GetBlock(0)
        points = array.array("d")
        with open(os.path.join(data, "locate-points.bin"), "rb") as f:
            points.frombytes(f.read())
        split = 3 * PATH_POINTS
        vtk_paths, found_paths = probe_time(grid, points[:split], args.repeat)
        vtk_random, found_random = probe_time(grid, points[split:], args.repeat)
        find, calls, found_find = find_cell_time(grid, points[split:], args.repeat)
    rows = [("hinted paths (100000 points)", morva.get("BM_LocateHintedPaths"), vtk_paths, found_paths),
            ("random (10000 points)", morva.get("BM_LocateRandom"), vtk_random, found_random),
            ("FindCell random, raw", morva.get("BM_LocateInBlock"), find, found_find),
            ("FindCell random, less calls", morva.get("BM_LocateInBlock"), find - calls, found_find)]
    print(f"VTK {vtk.vtkVersion.GetVTKVersion()}, SMP {vtk.vtkSMPTools.GetBackend()}, CPU {args.cpu}; "
          f"FindCell call cost {calls * 1e3:.2f} ms per 10000 calls")
    for name, ours, theirs, found in rows:
        ratio = ours / theirs if ours else float("nan")
        print(f"{name:30s} MORVA {ours * 1e3:9.2f} ms   VTK {theirs * 1e3:9.2f} ms (found {found})   "
              f"MORVA/VTK {ratio:.3f}")


if __name__ == "__main__":
    main()
