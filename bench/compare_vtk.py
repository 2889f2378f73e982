#!/usr/bin/python3
"""Times VTK 9.1 on the inputs the MORVA benchmarks write and prints MORVA/VTK ratios.

Run with Debian's /usr/bin/python3 and the package python3-vtk9:

    /usr/bin/python3 bench/compare_vtk.py --build build            # finds build/bench/bench_*
    /usr/bin/python3 bench/compare_vtk.py build/bench/bench_UnstructuredCutBench ...

The MORVA benchmarks run first with MORVA_BENCH_DATA set to the data folder (--data, a
temporary folder by default), so that they write their inputs there: cube.x/cube.q
(PLOT3D), block.cgns/tetrahedra.cgns (CGNS), cut-zone.cgns (the zone the cut benchmark
cuts) and surface.stl. VTK then reads and processes the same files. Times are the best of
--repeat runs; a ratio below 1 means MORVA is faster.
"""

import argparse
import glob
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

# The plane of bench/UnstructuredCutBench.cpp: a*x + b*y + c*z + d = 0 over 56^3 cubes.
CUBES = 56
PLANE = (0.6, 0.48, 0.64, -0.5 * CUBES * (0.6 + 0.48 + 0.64))


def best_time(run, repeat):
    best = math.inf
    for _ in range(repeat):
        start = time.perf_counter()
        run()
        best = min(best, time.perf_counter() - start)
    return best


def run_morva(executables, data, repeat):
    """Real times in seconds by benchmark name, the best of the repetitions."""
    times = {}
    env = dict(os.environ, MORVA_BENCH_DATA=data, QT_QPA_PLATFORM="offscreen")
    for exe in executables:
        print(f"running {exe}", file=sys.stderr)
        out = subprocess.run([exe, "--benchmark_format=json", f"--benchmark_repetitions={repeat}"],
                             env=env, capture_output=True, text=True)
        if out.returncode != 0:
            print(f"  failed: {out.stderr.strip()[-300:]}", file=sys.stderr)
            continue
        for bench in json.loads(out.stdout).get("benchmarks", []):
            if bench.get("run_type", "iteration") != "iteration" or bench.get("error_occurred"):
                continue
            scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[bench.get("time_unit", "ns")]
            name = bench["run_name"].replace("/real_time", "")
            seconds = bench["real_time"] * scale
            times[name] = min(times.get(name, math.inf), seconds)
    return times


def first_block(data_object):
    it = data_object.NewIterator()
    it.InitTraversal()
    return it.GetCurrentDataObject()


def cgns_reader(path):
    reader = vtk.vtkCGNSReader()
    reader.SetFileName(path)
    return reader


def plot3d_reader(data):
    reader = vtk.vtkMultiBlockPLOT3DReader()
    reader.SetXYZFileName(os.path.join(data, "cube.x"))
    reader.SetQFileName(os.path.join(data, "cube.q"))
    reader.SetBinaryFile(1)
    reader.SetMultiGrid(0)
    reader.SetHasByteCount(1)
    reader.SetIBlanking(0)
    reader.SetTwoDimensionalGeometry(0)
    reader.SetDoublePrecision(1)
    reader.SetByteOrderToLittleEndian()
    reader.SetAutoDetectFormat(0)
    return reader


def with_field(grid):
    """The grid with the point field of bench/GradientBench.cpp, sin(0.05 x) y + 0.01 z^2."""
    calculator = vtk.vtkArrayCalculator()
    calculator.SetInputData(grid)
    calculator.SetAttributeTypeToPointData()
    for axis, name in enumerate("xyz"):
        calculator.AddCoordinateScalarVariable(name, axis)
    calculator.SetFunction("sin(0.05*x)*y+0.01*z*z")
    calculator.SetResultArrayName("field")
    calculator.Update()
    copy = calculator.GetOutput()
    copy.GetPointData().SetActiveScalars("field")
    return copy


def updated(algorithm):
    algorithm.Modified()
    algorithm.Update()


def time_vtk(data, repeat, threads):
    """Seconds by task name for one thread count."""
    vtk.vtkSMPTools.Initialize(threads)
    times = {}
    path = lambda name: os.path.join(data, name)

    if os.path.exists(path("cube.x")) and os.path.exists(path("cube.q")):
        reader = plot3d_reader(data)
        times["PLOT3D read x+q"] = best_time(lambda: updated(reader), repeat)
    for name in ("block.cgns", "tetrahedra.cgns"):
        if os.path.exists(path(name)):
            reader = cgns_reader(path(name))
            times[f"CGNS read {name}"] = best_time(lambda: updated(reader), repeat)
    if os.path.exists(path("surface.stl")):
        reader = vtk.vtkSTLReader()
        reader.SetFileName(path("surface.stl"))
        times["STL read with merging"] = best_time(lambda: updated(reader), repeat)

    zone_file = path("cut-zone.cgns") if os.path.exists(path("cut-zone.cgns")) else path("tetrahedra.cgns")
    if os.path.exists(zone_file):
        reader = cgns_reader(zone_file)
        reader.Update()
        zone = first_block(reader.GetOutput())
        plane = vtk.vtkPlane()
        normal = PLANE[:3]
        plane.SetNormal(*normal)
        length2 = sum(n * n for n in normal)
        plane.SetOrigin(*[-PLANE[3] * n / length2 for n in normal])
        cutter = vtk.vtkCutter()
        cutter.SetInputData(zone)
        cutter.SetCutFunction(plane)
        times["cut tetrahedra"] = best_time(lambda: updated(cutter), repeat)

        field_zone = with_field(zone)
        gradient = vtk.vtkGradientFilter()
        gradient.SetInputData(field_zone)
        gradient.SetInputScalars(vtk.vtkDataObject.FIELD_ASSOCIATION_POINTS, "field")
        times["gradient tetrahedra"] = best_time(lambda: updated(gradient), repeat)
        contour = vtk.vtkContourFilter()
        contour.SetInputData(field_zone)
        contour.SetValue(0, 10.0)
        times["contour tetrahedra"] = best_time(lambda: updated(contour), repeat)
        values = field_zone.GetPointData().GetScalars()
        times["value range tetrahedra"] = best_time(lambda: (values.Modified(), values.GetRange()), repeat)

    if os.path.exists(path("block.cgns")):
        reader = cgns_reader(path("block.cgns"))
        reader.Update()
        block = with_field(first_block(reader.GetOutput()))
        gradient = vtk.vtkGradientFilter()
        gradient.SetInputData(block)
        gradient.SetInputScalars(vtk.vtkDataObject.FIELD_ASSOCIATION_POINTS, "field")
        times["gradient block"] = best_time(lambda: updated(gradient), repeat)
        contour = vtk.vtkContourFilter()
        contour.SetInputData(block)
        contour.SetValue(0, 10.0)
        times["contour block"] = best_time(lambda: updated(contour), repeat)
        values = block.GetPointData().GetScalars()
        times["value range block"] = best_time(lambda: (values.Modified(), values.GetRange()), repeat)
    return times


# (VTK task, MORVA benchmarks whose times add up to the same work, one thread?).
PAIRS = [
    ("PLOT3D read x+q", ["BM_LoadPlot3DGrid", "BM_LoadPlot3DSolution"], None),
    ("CGNS read block.cgns", ["BM_ReadStructuredCgnsGrid"], None),
    ("CGNS read tetrahedra.cgns", ["BM_LoadUnstructuredCgnsGrid"], None),
    ("STL read with merging", ["BM_ReadStlWithMerging"], None),
    ("cut tetrahedra", ["BM_CutCells/1"], 1),
    ("cut tetrahedra", ["BM_CutCells/0"], 0),
    ("gradient tetrahedra", ["BM_ZoneAdjacency/before:0", "BM_ZoneGradient/1"], 1),
    ("gradient tetrahedra", ["BM_ZoneAdjacency/before:0", "BM_ZoneGradient/0"], 0),
    ("gradient block", ["BM_BlockGradient/1"], 1),
    ("gradient block", ["BM_BlockGradient/0"], 0),
    ("contour tetrahedra", ["BM_ZoneContour/1"], 1),
    ("contour tetrahedra", ["BM_ZoneContour/0"], 0),
    ("contour block", ["BM_BlockContour/1"], 1),
    ("contour block", ["BM_BlockContour/0"], 0),
    ("value range tetrahedra", ["BM_ZoneValueRange"], None),
    ("value range block", ["BM_BlockValueRange"], None),
]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("benches", nargs="*", help="MORVA benchmark executables")
    parser.add_argument("--build", help="a build folder whose bench/bench_* are run")
    parser.add_argument("--data", help="folder for the inputs (kept); a temporary one by default")
    parser.add_argument("--repeat", type=int, default=5, help="runs per measurement (best kept)")
    parser.add_argument("--threads", type=int, default=os.cpu_count(), help="VTK threads for 'all cores'")
    args = parser.parse_args()

    executables = list(args.benches)
    if args.build:
        executables += sorted(glob.glob(os.path.join(args.build, "bench", "bench_*")))
    executables = [e for e in executables if os.access(e, os.X_OK) and not os.path.isdir(e)]
    if not executables:
        sys.exit("no MORVA benchmarks: name them or give --build")

    temporary = None
    data = args.data
    if not data:
        temporary = tempfile.TemporaryDirectory(prefix="morva-vtk-")
        data = temporary.name
    os.makedirs(data, exist_ok=True)

    morva = run_morva(executables, data, args.repeat)
    vtk_one = time_vtk(data, args.repeat, 1)
    vtk_all = time_vtk(data, args.repeat, args.threads)

    print(f"VTK {vtk.vtkVersion.GetVTKVersion()}, SMP {vtk.vtkSMPTools.GetBackend()}, "
          f"{args.threads} threads for all cores; inputs in {data}")
    print(f"{'task':26} {'threads':>7} {'MORVA ms':>10} {'VTK ms':>10} {'MORVA/VTK':>10}  MORVA benchmarks")
    for task, names, threads in PAIRS:
        table = vtk_one if threads == 1 else vtk_all
        if task not in table:
            continue
        vtk_ms = 1e3 * table[task]
        label = {1: "1", 0: "all"}.get(threads, "-")
        if all(n in morva for n in names):
            morva_ms = 1e3 * sum(morva[n] for n in names)
            ratio = morva_ms / vtk_ms
            print(f"{task:26} {label:>7} {morva_ms:10.2f} {vtk_ms:10.2f} {ratio:10.2f}  {' + '.join(names)}")
        else:
            print(f"{task:26} {label:>7} {'-':>10} {vtk_ms:10.2f} {'-':>10}  (no {' + '.join(names)})")
    if temporary:
        temporary.cleanup()


if __name__ == "__main__":
    main()
