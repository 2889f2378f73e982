#!/usr/bin/python3
"""Times the iso-surface benchmarks against VTK 9.1 in interleaved rounds and prints MORVA/VTK ratios.

    /usr/bin/python3 bench/iso_peer.py --build build [--rounds 5] [--cpu 5]

Each round runs the MORVA benchmark (bench_IsoSurfaceBench, bench_UnstructuredIsoSurfaceBench) once, then
VTK's filter on the same inputs, which the benchmarks write to a data folder (MORVA_BENCH_DATA). The grids
are built in memory before VTK's clock starts; only Update() is timed. One thread: both sides pinned with
taskset to the same CPU, VTK on its Sequential SMP backend. All cores: neither pinned, VTK on its default
backend. Ratios are VTK time over MORVA time (above 1: MORVA is faster), of the medians and of the bests;
triangle counts are printed beside them.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

try:
    import numpy as np
    import vtk
    from vtk.util import numpy_support
except ImportError:
    sys.exit("needs VTK for /usr/bin/python3: apt-get install python3-vtk9")

BLOCK = 200  # bench/IsoSurfaceBench.cpp
BLOCK_VALUE = 60.0
TETRA_VALUE = 28.0  # bench/UnstructuredIsoSurfaceBench.cpp


def run_morva(exe, data, cpu):
    """Seconds per extraction and the triangle count of one run of the benchmark."""
    env = dict(os.environ, MORVA_BENCH_DATA=data, MORVA_BENCH_NO_VTK="1", QT_QPA_PLATFORM="offscreen")
    command = ([] if cpu is None else ["taskset", "-c", str(cpu)]) + [exe, "--benchmark_format=json"]
    out = subprocess.run(command, env=env, capture_output=True, text=True, check=True)
    bench = [b for b in json.loads(out.stdout)["benchmarks"] if b.get("run_type", "iteration") == "iteration"][0]
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[bench["time_unit"]]
    return bench["real_time"] * scale, int(bench["triangles"])


def update_seconds(algorithm):
    algorithm.Modified()
    start = time.perf_counter()
    algorithm.Update()
    return time.perf_counter() - start


def vtk_points(xyz):
    points = vtk.vtkPoints()
    points.SetData(numpy_support.numpy_to_vtk(np.ascontiguousarray(xyz), deep=True))
    return points


def scalars(values):
    array = numpy_support.numpy_to_vtk(np.ascontiguousarray(values), deep=True)
    array.SetName("s")
    return array


def contour(data, value):
    algorithm = vtk.vtkContourFilter()
    algorithm.SetInputData(data)
    algorithm.SetValue(0, value)
    algorithm.ComputeNormalsOff()
    algorithm.ComputeScalarsOff()
    return algorithm


def block_peers(data):
    """vtkContourFilter over the curved block and vtkFlyingEdges3D over the same values on an image."""
    count = BLOCK ** 3
    xyz = np.fromfile(os.path.join(data, "iso.x"), dtype="<f8", offset=16, count=3 * count).reshape(3, count)
    values = np.fromfile(os.path.join(data, "iso.f"), dtype="<f8", offset=20, count=count)
    grid = vtk.vtkStructuredGrid()
    grid.SetDimensions(BLOCK, BLOCK, BLOCK)
    grid.SetPoints(vtk_points(xyz.T))
    grid.GetPointData().SetScalars(scalars(values))
    image = vtk.vtkImageData()
    image.SetDimensions(BLOCK, BLOCK, BLOCK)
    image.GetPointData().SetScalars(scalars(values))
    flying = vtk.vtkFlyingEdges3D()
    flying.SetInputData(image)
    flying.SetValue(0, BLOCK_VALUE)
    flying.ComputeNormalsOff()
    flying.ComputeGradientsOff()
    flying.ComputeScalarsOff()
    return {"vtkFlyingEdges3D": flying, "vtkContourFilter": contour(grid, BLOCK_VALUE)}


def tetra_peers(data):
    tets = np.fromfile(os.path.join(data, "iso-tets.raw"), dtype="<i8").reshape(-1, 4)
    cells = np.hstack([np.full((tets.shape[0], 1), 4, dtype=np.int64), tets]).ravel()
    array = vtk.vtkCellArray()
    array.SetCells(tets.shape[0], numpy_support.numpy_to_vtkIdTypeArray(cells, deep=True))
    grid = vtk.vtkUnstructuredGrid()
    grid.SetPoints(vtk_points(np.fromfile(os.path.join(data, "iso-nodes.raw"), dtype="<f8").reshape(-1, 3)))
    grid.SetCells(vtk.VTK_TETRA, array)
    grid.GetPointData().SetScalars(scalars(np.fromfile(os.path.join(data, "iso-values.raw"), dtype="<f8")))
    return {"vtkContourFilter": contour(grid, TETRA_VALUE)}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--cpu", type=int, default=max(os.sched_getaffinity(0)))
    args = parser.parse_args()
    default_backend = vtk.vtkSMPTools.GetBackend()
    every_cpu = os.sched_getaffinity(0)
    cases = [("structured 200^3 block", "bench_IsoSurfaceBench", block_peers),
             ("tetrahedral zone", "bench_UnstructuredIsoSurfaceBench", tetra_peers)]
    print(f"VTK {vtk.vtkVersion.GetVTKVersion()}; {args.rounds} interleaved rounds; one thread on CPU {args.cpu}, "
          f"all cores: {len(every_cpu)} CPUs")
    print(f"{'iso-surface':24} {'threads':>7} {'peer (backend)':32} {'MORVA ms':>15} {'VTK ms':>15} "
          f"{'VTK/MORVA':>15} {'triangles':>17}")
    with tempfile.TemporaryDirectory(prefix="morva-iso-") as data:
        for name, exe_name, make_peers in cases:
            exe = os.path.join(args.build, "bench", exe_name)
            run_morva(exe, data, None)  # writes the inputs
            peers = make_peers(data)
            # All cores first: the default backend sizes its threads by the CPUs it may use when it starts.
            for threads, cpu, backend in (("all", None, default_backend), ("1", args.cpu, "Sequential")):
                os.sched_setaffinity(0, {cpu} if cpu is not None else every_cpu)
                vtk.vtkSMPTools.SetBackend(backend)
                morva, theirs, counts = [], {p: [] for p in peers}, {}
                for _ in range(args.rounds):
                    seconds, counts["MORVA"] = run_morva(exe, data, cpu)
                    morva.append(seconds)
                    for peer, algorithm in peers.items():
                        theirs[peer].append(update_seconds(algorithm))
                        counts[peer] = algorithm.GetOutput().GetNumberOfCells()
                for peer, times in theirs.items():
                    ours = f"{1e3 * statistics.median(morva):6.2f} ({1e3 * min(morva):6.2f})"
                    peer_ms = f"{1e3 * statistics.median(times):6.2f} ({1e3 * min(times):6.2f})"
                    ratio = f"{statistics.median(times) / statistics.median(morva):6.2f} ({min(times) / min(morva):5.2f})"
                    label = f"{peer} ({vtk.vtkSMPTools.GetBackend()})"
                    print(f"{name:24} {threads:>7} {label:32} {ours:>15} {peer_ms:>15} {ratio:>15} "
                          f"{counts['MORVA']:>8} {counts[peer]:>8}")
            os.sched_setaffinity(0, every_cpu)
    print("times: median (best); ratio: of the medians (of the bests); triangles: MORVA, VTK")


if __name__ == "__main__":
    main()
