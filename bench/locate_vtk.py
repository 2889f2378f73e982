#!/usr/bin/python3
"""Times VTK 9.1 locating the points of bench_LocatePointBench and prints MORVA/VTK ratios.

    /usr/bin/python3 bench/locate_vtk.py --build build

The MORVA benchmark runs first with MORVA_BENCH_DATA set to a data folder, where it writes
curved100.x (one curved 100^3 block, double precision, record markers) and
locate-points.bin (100 paths of 1000 points, then 10000 random points, as x y z doubles).
VTK then probes the same points in the same grid: vtkProbeFilter with a
vtkStaticCellLocator (the locator's build included). Times are the best of --repeat runs;
a ratio below 1 means MORVA is faster.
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--repeat", type=int, default=3)
    args = parser.parse_args()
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
    rows = [("hinted paths (100000 points)", morva.get("BM_LocateHintedPaths"), vtk_paths, found_paths),
            ("random (10000 points)", morva.get("BM_LocateRandom"), vtk_random, found_random)]
    for name, ours, theirs, found in rows:
        ratio = ours / theirs if ours else float("nan")
        print(f"{name:30s} MORVA {ours * 1e3:9.2f} ms   VTK {theirs * 1e3:9.2f} ms (found {found})   "
              f"MORVA/VTK {ratio:.3f}")


if __name__ == "__main__":
    main()
