#!/usr/bin/python3
"""Plane cut of the tetrahedral zone of bench/UnstructuredCutBench.cpp: MORVA against VTK 9.1.

Run with Debian's /usr/bin/python3 and the package python3-vtk9:

    /usr/bin/python3 bench/unstructured_cut_peer.py --build build [--cpu 3] [--rounds 5]

The zone (56^3 cubes of six tetrahedra, the same node places and plane) is built in memory
before any clock starts and only Update() is timed. Each round runs the MORVA benchmark
(BM_CutCells, one thread pinned to --cpu and all cores) and then VTK on the same terms:
vtkCutter on the Sequential backend pinned to the same CPU, and the faster of vtkCutter and
vtkPlaneCutter on the default backend over all cores. Prints median and best per side and
the ratios peer / MORVA (above 1: MORVA faster), and the point counts of both.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import time

try:
    import numpy as np
    import vtk
    from vtk.util import numpy_support
except ImportError:
    sys.exit("needs VTK and numpy for /usr/bin/python3: apt-get install python3-vtk9")

CUBES = 56
PLANE = (0.6, 0.48, 0.64, -0.5 * CUBES * (0.6 + 0.48 + 0.64))
ORDERS = ((0, 1, 2), (0, 2, 1), (1, 0, 2), (1, 2, 0), (2, 0, 1), (2, 1, 0))


def lattice_zone(cubes):
    """The tetrahedral lattice of bench/TetrahedralLatticeZone.h with the benchmark's node places."""
    n = cubes + 1
    k, j, i = np.meshgrid(np.arange(n), np.arange(n), np.arange(n), indexing="ij")
    xyz = np.stack([i + 0.1 * np.sin(0.3 * j), j + 0.1 * np.sin(0.3 * k), k + 0.1 * np.sin(0.3 * i)],
                   axis=-1).reshape(-1, 3).astype(np.float64)
    ck, cj, ci = np.meshgrid(np.arange(cubes), np.arange(cubes), np.arange(cubes), indexing="ij")
    corner = np.stack([ci.ravel(), cj.ravel(), ck.ravel()], axis=-1)
    tets = np.empty((corner.shape[0], len(ORDERS), 4), dtype=np.int64)
    node = lambda at: (at[:, 2] * n + at[:, 1]) * n + at[:, 0]
    for o, order in enumerate(ORDERS):
        at = corner.copy()
        tets[:, o, 0] = node(at)
        for step, axis in enumerate(order):
            at[:, axis] += 1
            tets[:, o, step + 1] = node(at)
    tets = tets.reshape(-1, 4)
    cells = np.hstack([np.full((tets.shape[0], 1), 4, dtype=np.int64), tets]).ravel()
    array = vtk.vtkCellArray()
    array.SetCells(tets.shape[0], numpy_support.numpy_to_vtkIdTypeArray(cells, deep=True))
    points = vtk.vtkPoints()
    points.SetData(numpy_support.numpy_to_vtk(np.ascontiguousarray(xyz), deep=True))
    grid = vtk.vtkUnstructuredGrid()
    grid.SetPoints(points)
    grid.SetCells(vtk.VTK_TETRA, array)
    return grid


def vtk_plane():
    plane = vtk.vtkPlane()
    normal = PLANE[:3]
    length2 = sum(c * c for c in normal)
    plane.SetNormal(*normal)
    plane.SetOrigin(*[-PLANE[3] * c / length2 for c in normal])
    return plane


def output_points(data):
    """Points of a data set, or of all leaves of a composite one."""
    if not data.IsA("vtkCompositeDataSet"):
        return data.GetNumberOfPoints()
    it = data.NewIterator()
    it.InitTraversal()
    count = 0
    while not it.IsDoneWithTraversal():
        count += it.GetCurrentDataObject().GetNumberOfPoints()
        it.GoToNextItem()
    return count


def update_seconds(algorithm, repeat):
    """The times of `repeat` runs of Update() alone."""
    times = []
    for _ in range(repeat):
        algorithm.Modified()
        start = time.perf_counter()
        algorithm.Update()
        times.append(time.perf_counter() - start)
    return times


def morva_seconds(exe, name, cpu, repeat):
    """Real times in seconds of the MORVA benchmark's repetitions, and its point count."""
    command = [exe, f"--benchmark_filter=^{name}/real_time$", "--benchmark_format=json",
               f"--benchmark_repetitions={repeat}", "--benchmark_min_time=0.2"]
    if cpu is not None:
        command = ["taskset", "-c", str(cpu)] + command
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run(command, env=env, capture_output=True, text=True, check=True)
    runs = [b for b in json.loads(out.stdout)["benchmarks"] if b.get("run_type") == "iteration"]
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    return [b["real_time"] * scale[b["time_unit"]] for b in runs], int(runs[0]["points"])


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build", help="the build folder holding bench/bench_UnstructuredCutBench")
    parser.add_argument("--cpu", type=int, default=3, help="the CPU both one-thread sides are pinned to")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--repeat", type=int, default=5, help="runs per side and round")
    args = parser.parse_args()
    exe = os.path.join(args.build, "bench", "bench_UnstructuredCutBench")

    grid = lattice_zone(CUBES)
    plane = vtk_plane()
    cutter = vtk.vtkCutter()
    cutter.SetInputData(grid)
    cutter.SetCutFunction(plane)
    plane_cutter = vtk.vtkPlaneCutter()
    plane_cutter.SetInputData(grid)
    plane_cutter.SetPlane(plane)
    all_cpus = os.sched_getaffinity(0)
    default_backend = vtk.vtkSMPTools.GetBackend()
    print(f"VTK {vtk.vtkVersion.GetVTKVersion()}, default SMP backend {default_backend}, "
          f"{grid.GetNumberOfCells()} cells, {len(all_cpus)} CPUs", file=sys.stderr)

    times = {key: [] for key in ("morva 1", "vtkCutter 1", "morva all", "vtkCutter all", "vtkPlaneCutter all")}
    points = {}
    for round_ in range(args.rounds):
        print(f"round {round_ + 1}/{args.rounds}", file=sys.stderr)
        seconds, points["morva"] = morva_seconds(exe, "BM_CutCells/1", args.cpu, args.repeat)
        times["morva 1"] += seconds
        os.sched_setaffinity(0, {args.cpu})
        vtk.vtkSMPTools.SetBackend("Sequential")
        times["vtkCutter 1"] += update_seconds(cutter, args.repeat)
        points["vtkCutter"] = cutter.GetOutput().GetNumberOfPoints()
        os.sched_setaffinity(0, all_cpus)
        seconds, _ = morva_seconds(exe, "BM_CutCells/0", None, args.repeat)
        times["morva all"] += seconds
        vtk.vtkSMPTools.SetBackend(default_backend)
        times["vtkCutter all"] += update_seconds(cutter, args.repeat)
        times["vtkPlaneCutter all"] += update_seconds(plane_cutter, args.repeat)
        points["vtkPlaneCutter"] = output_points(plane_cutter.GetOutput())

    print(f"points: {points}")
    print(f"{'side':<20} {'median ms':>10} {'best ms':>10}")
    for key, values in times.items():
        print(f"{key:<20} {1e3 * statistics.median(values):>10.2f} {1e3 * min(values):>10.2f}")
    # Against the faster peer, by median and by best each.
    for threads, peers in (("1", ["vtkCutter 1"]), ("all", ["vtkCutter all", "vtkPlaneCutter all"])):
        ours = times[f"morva {threads}"]
        by_median = min(peers, key=lambda key: statistics.median(times[key]))
        by_best = min(peers, key=lambda key: min(times[key]))
        print(f"ratio peer / morva {threads}: median {statistics.median(times[by_median]) / statistics.median(ours):.2f}x"
              f" ({by_median}), best {min(times[by_best]) / min(ours):.2f}x ({by_best})")


if __name__ == "__main__":
    main()
