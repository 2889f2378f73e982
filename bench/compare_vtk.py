#!/usr/bin/python3
"""Times the MORVA benchmarks beside VTK 9.1 (or beside their limit) and prints one table.

Run with Debian's /usr/bin/python3 and the package python3-vtk9:

    /usr/bin/python3 bench/compare_vtk.py --build build-bench
    /usr/bin/python3 bench/compare_vtk.py --build build-bench --markdown bench/README.md
    /usr/bin/python3 bench/compare_vtk.py --build build-bench --only cut,iso

Each entry of COMPARISONS is one row: a MORVA benchmark (executable and benchmark names),
its input, and either a VTK peer or a limit. For a peer, the MORVA benchmark runs first
with MORVA_BENCH_DATA set to the data folder (--data, a temporary folder by default) so
that it writes its input there; a VTK worker process then reads that input into memory
before any clock starts and times only Update() of the peer filter, passes back to back
until PEER_MIN_SECONDS are timed (their mean, as Google Benchmark times MORVA's side;
a row may have both sides idle between passes). The two then run in
turn, --rounds times (interleaved, so that both see the same load), and the table gives
the median and the best of the rounds on each side.

One thread: MORVA's one-thread benchmark and the VTK worker are both pinned with taskset
to the same CPU (--cpu), VTK on its Sequential SMP backend. All cores: nothing pinned,
VTK on its default backend; where several peers are named, the fastest counts. The
ratio is the peer's time over MORVA's (above 1: MORVA is faster). A limit row has no
peer: the benchmark measures both sides itself (undo of 10,000 items against 1,000,
a reader against the same bytes read on all cores into new memory) and the ratio is
its own.
"""

import argparse
import datetime
import glob
import json
import math
import os
import re
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

TABLE_BEGIN = "<!-- benchmark table begins -->"
TABLE_END = "<!-- benchmark table ends -->"

# The plane of bench/UnstructuredCutBench.cpp: a*x + b*y + c*z + d = 0 over 56^3 cubes.
CUBES = 56
PLANE = (0.6, 0.48, 0.64, -0.5 * CUBES * (0.6 + 0.48 + 0.64))
# bench/IsoSurfaceBench.cpp and bench/UnstructuredIsoSurfaceBench.cpp.
ISO_SIZE = 200
ISO_VALUE = 60.0
TETRAHEDRAL_ISO_VALUE = 28.0
# The least a peer's passes take in one round: it is timed, as MORVA's
# benchmark is, over passes back to back.
PEER_MIN_SECONDS = 0.2
# bench/LocatePointBench.cpp: 100 paths of 1000 points, then 10000 random ones.
PATH_POINTS = 100 * 1000


@dataclass
class Comparison:
    key: str  # what --only names
    operation: str
    input: str
    bench: str  # the executable bench/bench_<bench>
    # MORVA's figure: (benchmark name, "time" or a counter in ms); several add up.
    morva: list
    threads: str = "all"  # "1" or "all"
    setup: str = ""  # the VTK worker's input (a key of SETUPS); empty for a limit row
    peers: list = field(default_factory=list)  # VTK filters; the fastest counts
    goal: str = ""
    # A limit row: the counter of the peer side's time (ms) and of the ratio.
    limit_ms: str = ""
    ratio_counter: str = ""
    limit_name: str = ""
    count: str = ""  # MORVA's counter of what it made, printed beside the peer's
    # Milliseconds the peer idles, untimed, before each pass (MORVA's benchmark
    # idles as long).
    idle_ms: int = 0
    # A peer the benchmark starts and times itself (not on the terms above): its
    # name; ratio_counter is then the benchmark's own peer/MORVA figure.
    embedded: str = ""
    # A limit row's counter of the work the operation may add to its limit
    # (as a multiple of the limit), printed beside the ratio.
    allowance: str = ""
    allowance_name: str = ""


def cut(operation, threads, morva, peers, goal="", idle_ms=0):
    return Comparison("cut", operation, "1,053,696 tetrahedra (cut-*.raw)", "UnstructuredCutBench", morva,
                      threads, "cut", peers, goal, count="points", idle_ms=idle_ms)


# vtkCutter and the linear-grid cutter it hands a grid of linear cells to, and
# vtkPlaneCutter: VTK's ways of cutting the zone.
CUT_PEERS = ["vtkCutter", "vtk3DLinearGridPlaneCutter", "vtkPlaneCutter"]


def iso(threads, peer, goal):
    return Comparison("iso", "iso-surface, structured", "200³ block (iso.x, iso.f)", "IsoSurfaceBench",
                      [("BM_MarchingCubes200", "time")], threads, "iso", [peer], goal, count="triangles")


def tetrahedral_iso(threads):
    return Comparison("iso", "iso-surface, tetrahedra", "1,053,696 tetrahedra (iso-*.raw)",
                      "UnstructuredIsoSurfaceBench", [("BM_TetrahedralIsoSurface", "time")], threads,
                      "tetrahedral-iso", ["vtkContourFilter"], "≥ 1.5×", count="triangles")


def gradient(key, what, morva, threads):
    return Comparison(key, "gradient", what, "GradientBench", morva, threads, key, ["vtkGradientFilter"])


def against_ceiling(key, operation, what, bench, benchmark, files="file", hashed=False):
    return Comparison(key, operation, what, bench, [(benchmark, "reader_ms")], "all", limit_ms="ceiling_ms",
                      ratio_counter="reader/ceiling", limit_name=f"{files} read on all cores into new memory",
                      goal="≤ 1.5× + hash" if hashed else "≤ 1.5×",
                      allowance="allowance/ceiling" if hashed else "",
                      allowance_name="hash of the corners on all cores" if hashed else "")


COMPARISONS = [
    *[cut(f"plane cut (IGrid::CutWithPlane as the cut plane calls it{after})", threads,
          [(f"BM_CutWithPlane/idle_ms:{idle}", "time")], peers, "≥ 1.5×", idle)
      for idle, after in ((0, ", back to back"), (20, ", 20 ms after the last, as in a drag"))
      for threads, peers in (("1", ["vtkCutter"]), ("all", CUT_PEERS))],
    *[cut("plane cut into a new output each time (as before the intersector kept its lists), 20 ms after the last",
          threads, [("BM_CutWithPlaneFreshOutput/idle_ms:20", "time")], peers, idle_ms=20)
      for threads, peers in (("1", ["vtkCutter"]), ("all", CUT_PEERS))],
    cut("plane cut, kernel (CUnstructuredPlaneCut::CutCells)", "1", [("BM_CutCells/1", "time")], ["vtkCutter"]),
    cut("plane cut, kernel (CUnstructuredPlaneCut::CutCells)", "all", [("BM_CutCells/0", "time")], CUT_PEERS),
    Comparison("seeds", "Rectangle Add of 62,500 seeds", "two 100³ PLOT3D blocks (dock-grid.x)",
               "StreamlineDockBench", [("BM_RectangleAddLocatesSeeds", "add_ms")], "all", "seeds",
               ["vtkProbeFilter"], "≥ 1.5×", count="located"),
    Comparison("locate", "point location, no hint", "10,000 random points in a curved 100³ block",
               "LocatePointBench", [("BM_LocateRandomInBlock", "time")], "1", "locate",
               ["vtkStaticCellLocator"], "≥ 1.5×", count="found"),
    Comparison("locate", "point location, hinted paths", "100 paths of 1,000 points, curved 100³ block",
               "LocatePointBench", [("BM_LocateHintedPaths", "time")], "1", "locate-paths",
               ["vtkStaticCellLocator"], count="found"),
    iso("1", "vtkFlyingEdges3D", "≥ 1.0×"),
    iso("all", "vtkFlyingEdges3D", "≥ 1.0×"),
    iso("1", "vtkContourFilter", "≥ 1.5×"),
    iso("all", "vtkContourFilter", "≥ 1.5×"),
    tetrahedral_iso("1"),
    tetrahedral_iso("all"),
    Comparison("undo", "undo + redo, 10,000 items", "one edit adding the items", "UndoManyItemsBench",
               [("BM_UndoRedoTenfoldItems/0", "ms_10k")], "all", limit_ms="ms_1k", ratio_counter="ratio",
               limit_name="the same, 1,000 items", goal="10k/1k ≤ 10×"),
    Comparison("read", "PLOT3D data set load (as the ceiling row below)",
               "200³ double grid and q file (cube.x, cube.q)", "Plot3dReadBench",
               [("BM_OpenPlot3DDataSetAgainstCeiling", "reader_ms")], "all", "plot3d", ["vtkMultiBlockPLOT3DReader"]),
    Comparison("read", "PLOT3D read x+q (readers only)", "200³ double grid and q file (cube.x, cube.q)",
               "Plot3dReadBench", [("BM_LoadPlot3DGrid", "time"), ("BM_LoadPlot3DSolution", "time")], "all",
               "plot3d", ["vtkMultiBlockPLOT3DReader"]),
    Comparison("read", "CGNS structured load (as the ceiling row below)", "200³ zone (block.cgns)", "CgnsReadBench",
               [("BM_AnalyzeStructuredCgnsAgainstCeiling", "reader_ms")], "all", "cgns-block", ["vtkCGNSReader"]),
    Comparison("read", "CGNS read, structured (reader only)", "200³ zone (block.cgns)", "CgnsReadBench",
               [("BM_ReadStructuredCgnsGrid", "time")], "all", "cgns-block", ["vtkCGNSReader"]),
    Comparison("read", "CGNS read, tetrahedra (reader only; the module's load needs a field, the peer's file "
               "has none)", "1,053,696 tetrahedra (tetrahedra.cgns)", "CgnsReadBench",
               [("BM_LoadUnstructuredCgnsGrid", "time")], "all", "cgns-tetrahedra", ["vtkCGNSReader"]),
    Comparison("read", "STL geometry import (as the ceiling row below)", "2,000,000 triangles (surface.stl)",
               "StlReadBench", [("BM_ImportStlGeometryAgainstCeiling", "reader_ms")], "all", "stl", ["vtkSTLReader"]),
    Comparison("read", "STL read with merging (reader only)", "2,000,000 triangles (surface.stl)", "StlReadBench",
               [("BM_ReadStlWithMerging", "time")], "all", "stl", ["vtkSTLReader"]),
    against_ceiling("ceiling", "PLOT3D data set load (`CPlot3DSimulation::LoadDataSet`, then the block's grid "
                    "and five q variables through the grid and solution managers)",
                    "200³ double grid and q file (cube.x, cube.q)", "Plot3dReadBench",
                    "BM_OpenPlot3DDataSetAgainstCeiling", files="both files"),
    against_ceiling("ceiling", "PLOT3D grid read (reader only: `CGridDoublePrecision::Load`)",
                    "200³ double grid (cube.x)", "Plot3dReadBench", "BM_LoadPlot3DGridAgainstCeiling"),
    against_ceiling("ceiling", "PLOT3D q read (reader only: `CSolutionIO::LoadPlot3DSolution` of the five variables)",
                    "200³ double q file (cube.q)", "Plot3dReadBench", "BM_LoadPlot3DSolutionAgainstCeiling"),
    against_ceiling("ceiling", "CGNS structured load (`CCgnsModule::AnalyzeResults` of the folder, then the zone's "
                    "grid through the grid manager)", "200³ zone (analyze-block/block.cgns)", "CgnsReadBench",
                    "BM_AnalyzeStructuredCgnsAgainstCeiling"),
    against_ceiling("ceiling", "CGNS read, structured (reader only: `CGridDoublePrecision::Load`)",
                    "200³ zone (block.cgns)", "CgnsReadBench", "BM_ReadStructuredCgnsGridAgainstCeiling"),
    against_ceiling("ceiling", "CGNS tetrahedra load (`CCgnsModule::AnalyzeResults` of the folder, then the zone's "
                    "grid and its field through the managers)",
                    "1,053,696 tetrahedra and a vertex field (solved-tetrahedra/tetrahedra.cgns)", "CgnsReadBench",
                    "BM_AnalyzeTetrahedralCgnsAgainstCeiling"),
    against_ceiling("ceiling", "CGNS read, tetrahedra (reader only: `CGridCGNS::Load`, counts cached)",
                    "1,053,696 tetrahedra (tetrahedra.cgns)", "CgnsReadBench",
                    "BM_LoadUnstructuredCgnsGridAgainstCeiling"),
    against_ceiling("ceiling", "STL geometry import (`ImportStlGeometry` into a PLOT3D simulation: the read behind "
                    "the busy dialog, the item, its selectables, the views fitted)",
                    "2,000,000 triangles (surface.stl)", "StlReadBench", "BM_ImportStlGeometryAgainstCeiling",
                    hashed=True),
    against_ceiling("ceiling", "STL read with merging (reader only: `ReadStl`)", "2,000,000 triangles (surface.stl)",
                    "StlReadBench", "BM_ReadStlWithMergingAgainstCeiling", hashed=True),
    Comparison("streamlines", "trace of 1,000 seeds", "200³ block in rotating flow, 2,000 RK4 steps",
               "StreamlineBench", [("BM_TraceThousandSeeds", "time")], "all", ratio_counter="MORVA/VTK",
               embedded="vtkStreamTracer", goal="≥ 1.5×"),
    Comparison("streamlines", "trace of 1,000 seeds", "1,053,696 tetrahedra, 2,000 RK4 steps",
               "UnstructuredStreamlineBench", [("BM_TraceThousandSeedsThroughTetrahedra", "time")], "all",
               ratio_counter="MORVA/VTK", embedded="vtkStreamTracer", goal="≥ 1.5×"),
    Comparison("streamlines", "dock Integrate of 1,000 seeds", "two 100³ PLOT3D blocks, both directions",
               "StreamlineDockBench", [("BM_IntegrateThousandSeeds", "time")], "all", ratio_counter="VTK/MORVA",
               embedded="vtkStreamTracer", goal="≥ 1.5×"),
    Comparison("faces", "six shaded faces prepared (the view's drawable preparer)",
               "a 200³ block's six faces, coloured by a node scalar", "SurfaceFacesBench",
               [("BM_PrepareSixShadedFaces", "time")], "all", ratio_counter="VTK/MORVA",
               embedded="vtkDataSetSurfaceFilter", goal="≥ 1.5×"),
    gradient("gradient-tetrahedra", "cut-zone.cgns, sin(0.05x)y + 0.01z²",
             [("BM_ZoneAdjacency/before:0", "time"), ("BM_ZoneGradient/1", "time")], "1"),
    gradient("gradient-tetrahedra", "cut-zone.cgns, sin(0.05x)y + 0.01z²",
             [("BM_ZoneAdjacency/before:0", "time"), ("BM_ZoneGradient/0", "time")], "all"),
    gradient("gradient-block", "block.cgns, sin(0.05x)y + 0.01z²", [("BM_BlockGradient/1", "time")], "1"),
    gradient("gradient-block", "block.cgns, sin(0.05x)y + 0.01z²", [("BM_BlockGradient/0", "time")], "all"),
]


# ---------------------------------------------------------------- the VTK worker

def vtk_module():
    try:
        import vtk
    except ImportError:
        sys.exit("needs VTK for /usr/bin/python3: apt-get install python3-vtk9")
    return vtk


def first_block(data_object):
    it = data_object.NewIterator()
    it.InitTraversal()
    return it.GetCurrentDataObject()


def cgns_reader(vtk, path):
    reader = vtk.vtkCGNSReader()
    reader.SetFileName(path)
    return reader


def cgns_zone(vtk, path):
    reader = cgns_reader(vtk, path)
    reader.Update()
    return first_block(reader.GetOutput())


def plot3d_reader(vtk, grid, q=None, record_markers=True, multigrid=False):
    reader = vtk.vtkMultiBlockPLOT3DReader()
    reader.SetXYZFileName(grid)
    if q:
        reader.SetQFileName(q)
    reader.SetBinaryFile(1)
    reader.SetMultiGrid(1 if multigrid else 0)
    reader.SetHasByteCount(1 if record_markers else 0)
    reader.SetIBlanking(0)
    reader.SetTwoDimensionalGeometry(0)
    reader.SetDoublePrecision(1)
    reader.SetByteOrderToLittleEndian()
    reader.SetAutoDetectFormat(0)
    return reader


def with_field(vtk, grid):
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


def numpy_to_vtk(array):
    import numpy as np
    from vtk.util import numpy_support
    return numpy_support.numpy_to_vtk(np.ascontiguousarray(array), deep=True)


def point_set(vtk, xyz):
    points = vtk.vtkPoints()
    points.SetData(numpy_to_vtk(xyz))
    data = vtk.vtkPolyData()
    data.SetPoints(points)
    return data


def raw_points(path):
    import numpy as np
    return np.fromfile(path, dtype="<f8").reshape(-1, 3)


def point_count(data):
    if data.IsA("vtkCompositeDataSet"):
        total, it = 0, data.NewIterator()
        it.InitTraversal()
        while not it.IsDoneWithTraversal():
            total += it.GetCurrentDataObject().GetNumberOfPoints()
            it.GoToNextItem()
        return total
    return data.GetNumberOfPoints()


def cell_count(data):
    return data.GetNumberOfCells()


def valid_count(probe):
    from vtk.util import numpy_support
    mask = probe.GetOutput().GetPointData().GetArray(probe.GetValidPointMaskArrayName())
    return int(numpy_support.vtk_to_numpy(mask).sum())


def sorted_points(data):
    """The output's points, all blocks, in lexicographic order."""
    import numpy as np
    from vtk.util import numpy_support
    blocks = [data]
    if data.IsA("vtkCompositeDataSet"):
        blocks, it = [], data.NewIterator()
        it.InitTraversal()
        while not it.IsDoneWithTraversal():
            blocks.append(it.GetCurrentDataObject())
            it.GoToNextItem()
    points = [numpy_support.vtk_to_numpy(b.GetPoints().GetData()) for b in blocks if b.GetPoints()]
    xyz = np.concatenate(points) if points else np.zeros((0, 3))
    return xyz[np.lexsort(xyz.T[::-1])]


def cut_path(filter_, linear):
    """The class that made the filter's last output: the linear-grid cutter when
    the two outputs hold the same points (both Update()d), else the filter itself."""
    import numpy as np
    if filter_ is linear or np.array_equal(sorted_points(filter_.GetOutput()), sorted_points(linear.GetOutput())):
        return linear.GetClassName()
    return filter_.GetClassName()


def setup_cut(vtk, data):
    # The zone as a VTK user holds it: linear tetrahedra built in memory,
    # which vtkCutter hands to its fast linear-grid path.
    zone = tetrahedral_grid(vtk, data, "cut")
    plane = vtk.vtkPlane()
    normal = PLANE[:3]
    plane.SetNormal(*normal)
    length2 = sum(n * n for n in normal)
    plane.SetOrigin(*[-PLANE[3] * n / length2 for n in normal])
    cutter = vtk.vtkCutter()
    cutter.SetCutFunction(plane)
    linear = vtk.vtk3DLinearGridPlaneCutter()
    linear.SetPlane(plane)
    linear.MergePointsOff()  # as vtkCutter runs it
    plane_cutter = vtk.vtkPlaneCutter()
    plane_cutter.SetPlane(plane)
    # vtkPlaneCutter's sphere tree is built by the worker's first, untimed Update and kept.
    filters = (cutter, linear, plane_cutter)
    for filter_ in filters:
        filter_.SetInputData(zone)
    path = lambda filter_: lambda: cut_path(filter_, linear)
    return {f.GetClassName(): ([f], point_count, path(f)) for f in filters}


def probes(vtk, grids, points, prebuilt):
    """A vtkProbeFilter per grid with a vtkStaticCellLocator, built now when prebuilt."""
    made = []
    for grid in grids:
        probe = vtk.vtkProbeFilter()
        probe.SetInputData(points)
        probe.SetSourceData(grid)
        if prebuilt:
            locator = vtk.vtkStaticCellLocator()
            locator.SetDataSet(grid)
            locator.BuildLocator()
            strategy = vtk.vtkCellLocatorStrategy()
            strategy.SetCellLocator(locator)
            probe.SetFindCellStrategy(strategy)
            probe.Update()  # the strategy takes the locator in
        else:
            probe.SetCellLocatorPrototype(vtk.vtkStaticCellLocator())
        made.append(probe)
    return made


def setup_seeds(vtk, data):
    reader = plot3d_reader(vtk, os.path.join(data, "dock-grid.x"), record_markers=False, multigrid=True)
    reader.Update()
    output = reader.GetOutput()
    grids = [output.GetBlock(b) for b in range(output.GetNumberOfBlocks())]
    made = probes(vtk, grids, point_set(vtk, raw_points(os.path.join(data, "dock-rectangle.raw"))), False)
    return {"vtkProbeFilter": (made, lambda _: sum(valid_count(p) for p in made))}


def setup_locate(vtk, data, paths):
    reader = plot3d_reader(vtk, os.path.join(data, "curved100.x"), multigrid=True)
    reader.Update()
    points = raw_points(os.path.join(data, "locate-points.bin"))
    points = points[:PATH_POINTS] if paths else points[PATH_POINTS:]
    made = probes(vtk, [reader.GetOutput().GetBlock(0)], point_set(vtk, points), True)
    return {"vtkStaticCellLocator": (made, lambda _: valid_count(made[0]))}


def setup_iso(vtk, data):
    import numpy as np
    n = ISO_SIZE
    count = n * n * n
    xyz = np.fromfile(os.path.join(data, "iso.x"), dtype="<f8", offset=16, count=3 * count).reshape(3, count)
    scalar = numpy_to_vtk(np.fromfile(os.path.join(data, "iso.f"), dtype="<f8", offset=20, count=count))
    scalar.SetName("s")
    grid = vtk.vtkStructuredGrid()
    grid.SetDimensions(n, n, n)
    points = vtk.vtkPoints()
    points.SetData(numpy_to_vtk(xyz.T))
    grid.SetPoints(points)
    grid.GetPointData().SetScalars(scalar)
    # Flying edges takes image data only: the same nodes' values on a uniform
    # lattice, whose triangles are the same in number.
    image = vtk.vtkImageData()
    image.SetDimensions(n, n, n)
    image.GetPointData().SetScalars(scalar)
    flying = vtk.vtkFlyingEdges3D()
    flying.SetInputData(image)
    contour = vtk.vtkContourFilter()
    contour.SetInputData(grid)
    for filter_ in (flying, contour):
        filter_.SetValue(0, ISO_VALUE)
        filter_.ComputeNormalsOff()
        filter_.ComputeScalarsOff()
    flying.ComputeGradientsOff()
    return {"vtkFlyingEdges3D": ([flying], cell_count), "vtkContourFilter": ([contour], cell_count)}


def tetrahedral_grid(vtk, data, prefix):
    """The vtkUnstructuredGrid of linear tetrahedra of <prefix>-nodes.raw and <prefix>-tets.raw, built in memory."""
    import numpy as np
    from vtk.util import numpy_support
    tets = np.fromfile(os.path.join(data, f"{prefix}-tets.raw"), dtype="<i8").reshape(-1, 4)
    cells = np.hstack([np.full((tets.shape[0], 1), 4, dtype=np.int64), tets]).ravel()
    array = vtk.vtkCellArray()
    array.SetCells(tets.shape[0], numpy_support.numpy_to_vtkIdTypeArray(cells, deep=True))
    grid = vtk.vtkUnstructuredGrid()
    points = vtk.vtkPoints()
    points.SetData(numpy_to_vtk(raw_points(os.path.join(data, f"{prefix}-nodes.raw"))))
    grid.SetPoints(points)
    grid.SetCells(vtk.VTK_TETRA, array)
    return grid


def setup_tetrahedral_iso(vtk, data):
    import numpy as np
    grid = tetrahedral_grid(vtk, data, "iso")
    scalars = numpy_to_vtk(np.fromfile(os.path.join(data, "iso-values.raw"), dtype="<f8"))
    scalars.SetName("s")
    grid.GetPointData().SetScalars(scalars)
    contour = vtk.vtkContourFilter()
    contour.SetInputData(grid)
    contour.SetValue(0, TETRAHEDRAL_ISO_VALUE)
    contour.ComputeNormalsOff()
    contour.ComputeScalarsOff()
    return {"vtkContourFilter": ([contour], cell_count)}


def setup_gradient(vtk, data, name):
    """vtkGradientFilter over the zone with the field."""
    filter_ = vtk.vtkGradientFilter()
    filter_.SetInputData(with_field(vtk, cgns_zone(vtk, os.path.join(data, name))))
    filter_.SetInputScalars(vtk.vtkDataObject.FIELD_ASSOCIATION_POINTS, "field")
    return {"vtkGradientFilter": ([filter_], point_count)}


def setup_reader(name, reader):
    return {name: ([reader], lambda out: 0)}


SETUPS = {
    "cut": setup_cut,
    "seeds": setup_seeds,
    "locate": lambda vtk, data: setup_locate(vtk, data, False),
    "locate-paths": lambda vtk, data: setup_locate(vtk, data, True),
    "iso": setup_iso,
    "tetrahedral-iso": setup_tetrahedral_iso,
    "gradient-tetrahedra": lambda vtk, data: setup_gradient(vtk, data, "cut-zone.cgns"),
    "gradient-block": lambda vtk, data: setup_gradient(vtk, data, "block.cgns"),
    "plot3d": lambda vtk, data: setup_reader(
        "vtkMultiBlockPLOT3DReader", plot3d_reader(vtk, os.path.join(data, "cube.x"), os.path.join(data, "cube.q"))),
    "cgns-block": lambda vtk, data: setup_reader("vtkCGNSReader", cgns_reader(vtk, os.path.join(data, "block.cgns"))),
    "cgns-tetrahedra": lambda vtk, data: setup_reader("vtkCGNSReader", cgns_reader(vtk, os.path.join(data, "tetrahedra.cgns"))),
    "stl": lambda vtk, data: setup_reader("vtkSTLReader", stl_reader(vtk, os.path.join(data, "surface.stl"))),
}


def stl_reader(vtk, path):
    reader = vtk.vtkSTLReader()
    reader.SetFileName(path)
    return reader


def worker(setup, data, sequential):
    """Reads the input, then times Update() of the named filter once per line on stdin."""
    vtk = vtk_module()
    if sequential:
        vtk.vtkSMPTools.SetBackend("Sequential")
    filters = SETUPS[setup](vtk, data)
    for algorithms, *_ in filters.values():  # untimed: what a first Update builds
        for algorithm in algorithms:
            algorithm.Update()
    # A setup may name, as a third entry, the class that did a filter's work.
    paths = ",".join(f"{name}={entry[2]()}" for name, entry in filters.items() if len(entry) > 2)
    print(f"ready {vtk.vtkSMPTools.GetBackend()} {vtk.vtkSMPTools.GetEstimatedNumberOfThreads()} {paths}", flush=True)
    for line in sys.stdin:
        name, idle_ms = line.split()
        algorithms, count, *_ = filters[name]
        # As Google Benchmark times MORVA: passes back to back (each after
        # idle_ms untimed) until PEER_MIN_SECONDS are timed; their mean.
        seconds, passes = 0.0, 0
        while passes == 0 or seconds < PEER_MIN_SECONDS:
            if float(idle_ms) > 0:
                time.sleep(float(idle_ms) / 1e3)
            for algorithm in algorithms:
                algorithm.Modified()
                start = time.perf_counter()
                algorithm.Update()
                seconds += time.perf_counter() - start
            passes += 1
        print(f"{seconds / passes} {count(algorithms[-1].GetOutput())}", flush=True)


class Peer:
    """A worker process holding one input in memory."""

    def __init__(self, setup, data, cpu):
        command = [sys.executable, os.path.abspath(__file__), "--worker", setup, "--data", data]
        if cpu is not None:
            command = ["taskset", "-c", str(cpu)] + command + ["--sequential"]
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        words = self.process.stdout.readline().split()
        if not words or words[0] != "ready":
            raise RuntimeError(f"VTK worker for {setup} did not start")
        self.backend = f"{words[1]}, {words[2]} threads"
        # Filter name -> the class that did its work, where the worker says.
        self.paths = dict(pair.split("=") for pair in words[3].split(",")) if len(words) > 3 else {}

    def run(self, name, idle_ms=0):
        self.process.stdin.write(f"{name} {idle_ms}\n")
        self.process.stdin.flush()
        seconds, count = self.process.stdout.readline().split()
        return float(seconds), int(count)

    def close(self):
        self.process.stdin.close()
        self.process.wait()


# ---------------------------------------------------------------- the MORVA side

def plain_name(run_name):
    return "/".join(part for part in run_name.split("/")
                    if part not in ("real_time", "manual_time") and not re.match(r"(iterations|repeats|min_time):", part))


def run_morva(exe, names, data, cpu, embedded=False):
    """One run of the named benchmarks (their own VTK runs too when embedded):
    {name: {"time": ms, counters...}}."""
    pattern = "^(" + "|".join(re.escape(n) for n in names) + ")(/.*)?$"
    command = [exe, "--benchmark_format=json", f"--benchmark_filter={pattern}"]
    if cpu is not None:
        command = ["taskset", "-c", str(cpu)] + command
    env = dict(os.environ, MORVA_BENCH_DATA=data, QT_QPA_PLATFORM="offscreen")
    if not embedded:
        env["MORVA_BENCH_NO_VTK"] = "1"
    out = subprocess.run(command, env=env, capture_output=True, text=True)
    if out.returncode != 0:
        print(f"  {os.path.basename(exe)} failed: {out.stderr.strip()[-300:]}", file=sys.stderr)
        return {}
    results = {}
    for bench in json.loads(out.stdout).get("benchmarks", []):
        if bench.get("run_type", "iteration") != "iteration" or bench.get("error_occurred"):
            continue
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[bench.get("time_unit", "ns")]
        values = {k: v for k, v in bench.items() if isinstance(v, (int, float))}
        values["time"] = bench["real_time"] * scale
        results[plain_name(bench["run_name"])] = values
    return results


def morva_figure(comparison, results):
    """MORVA's milliseconds and count in one run, or None."""
    try:
        ms = sum(results[name][what] for name, what in comparison.morva)
    except KeyError:
        return None, None
    last = results[comparison.morva[-1][0]]
    return ms, last.get(comparison.count)


def median(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 2] if ordered else math.nan


# ---------------------------------------------------------------- one group of rows

@dataclass
class Row:
    comparison: Comparison
    morva: list = field(default_factory=list)
    faults: list = field(default_factory=list)  # MORVA's minor page faults a call, where it counts them
    peer: dict = field(default_factory=dict)  # filter name -> [ms]
    ratio: list = field(default_factory=list)  # a limit row's own ratios
    allowance: list = field(default_factory=list)  # a limit row's allowances, over its limit
    morva_count: object = None
    peer_count: dict = field(default_factory=dict)
    backend: str = ""
    paths: dict = field(default_factory=dict)


def measure_group(exe, rows, data, cpu, rounds, embedded):
    """Interleaves the MORVA benchmark and the VTK workers of the rows of one executable."""
    names = sorted({name for row in rows for name, _ in row.comparison.morva})
    peers = {}
    try:
        for round_ in range(rounds):
            results = run_morva(exe, names, data, cpu, embedded)
            for row in rows:
                c = row.comparison
                ms, count = morva_figure(c, results)
                if ms is None:
                    continue
                row.morva_count = count
                if (c.limit_ms or c.embedded) and "faults" in results[c.morva[-1][0]]:
                    row.faults.append(results[c.morva[-1][0]]["faults"])
                if c.limit_ms:
                    row.morva.append(ms)
                    row.peer.setdefault(c.limit_name, []).append(results[c.morva[-1][0]][c.limit_ms])
                    row.ratio.append(results[c.morva[-1][0]][c.ratio_counter])
                    if c.allowance:
                        row.allowance.append(results[c.morva[-1][0]][c.allowance])
                elif c.embedded and c.ratio_counter in results[c.morva[-1][0]]:
                    ratio = results[c.morva[-1][0]][c.ratio_counter]
                    row.morva.append(ms)
                    row.peer.setdefault(c.embedded, []).append(ms * ratio)
                    row.ratio.append(ratio)
            for row in rows:
                c = row.comparison
                if not c.setup or not results:
                    continue
                if c.setup not in peers:  # after the first MORVA run, which wrote the input
                    try:
                        peers[c.setup] = Peer(c.setup, data, cpu)
                    except RuntimeError as error:
                        print(f"  {error}", file=sys.stderr)
                        peers[c.setup] = None
                if peers[c.setup] is None:
                    continue
                row.backend = peers[c.setup].backend
                row.paths = peers[c.setup].paths
                for name in c.peers:
                    seconds, count = peers[c.setup].run(name, c.idle_ms)
                    row.peer.setdefault(name, []).append(1e3 * seconds)
                    row.peer_count[name] = count
                # MORVA's figure of this round, when the peer ran too.
                ms, _ = morva_figure(c, results)
                if ms is not None:
                    row.morva.append(ms)
                    if "faults" in results[c.morva[-1][0]]:
                        row.faults.append(results[c.morva[-1][0]]["faults"])
            print(f"  round {round_ + 1}/{rounds} of {os.path.basename(exe)} done", file=sys.stderr)
    finally:
        for peer in peers.values():
            if peer:
                peer.close()


# ---------------------------------------------------------------- the table

def figure(values):
    return f"{median(values):.2f} ({min(values):.2f})" if values else "-"


def goal_cell(goal, ratio):
    """The goal, marked where a goal of "≥ N×" is missed by the median ratio."""
    wanted = re.fullmatch(r"≥ ([0-9.]+)×", goal)
    if wanted and ratio < float(wanted.group(1)):
        return f"{goal} (not met)"
    return goal or "-"


def table_lines(rows, cores, date):
    lines = ["| operation | input | threads | MORVA ms, median (best) | peer or limit | "
             "peer ms, median (best) | ratio, median (best) | goal | date | cores |",
             "|---|---|---|---|---|---|---|---|---|---|"]
    for row in rows:
        c = row.comparison
        if not row.morva or not row.peer:
            continue
        if c.limit_ms or c.embedded:
            name, times = next(iter(row.peer.items()))
            value = median(row.ratio)
            ratio = f"{value:.2f}× ({min(row.ratio):.2f}×)"
            if c.embedded:
                name += " (timed by the benchmark itself)"
            if row.allowance:
                ratio += (f"; {c.allowance_name} {median(row.allowance):.2f}× the limit, so ≤ "
                          f"{1.5 + median(row.allowance):.2f}× meets the goal")
        else:
            # The fastest peer by median counts.
            name, times = min(row.peer.items(), key=lambda item: median(item[1]))
            value = median(times) / median(row.morva)
            ratio = f"{value:.2f}× ({min(times) / min(row.morva):.2f}×)"
            if row.morva_count is not None:
                ratio += f"; {c.count} {row.morva_count:.0f} / {row.peer_count.get(name, '-')}"
            path = row.paths.get(name, name)
            name = f"{name}{'' if path == name else ' via ' + path} ({row.backend})"
        morva = figure(row.morva)
        if row.faults:
            morva += f"; page faults a call {median(row.faults):,.0f}"
        lines.append(f"| {c.operation} | {c.input} | {c.threads} | {morva} | {name} | {figure(times)} | "
                     f"{ratio} | {goal_cell(c.goal, value)} | {date} | {cores} |")
    return lines


def row_key(line):
    """A table row's operation, input and threads."""
    return tuple(cell.strip() for cell in line.strip("|").split("|")[:3])


def write_markdown(path, lines, partial=False):
    """Replaces the table between the markers; partial (--only): only the rows
    measured now, each in the place of the row with its operation, input and
    threads, or else after the last row so replaced (first when none was)."""
    with open(path) as f:
        text = f.read()
    begin, end = text.find(TABLE_BEGIN), text.find(TABLE_END)
    if begin < 0 or end < begin:
        sys.exit(f"{path} has no {TABLE_BEGIN} ... {TABLE_END}")
    table = lines
    if partial:
        old = [line for line in text[begin + len(TABLE_BEGIN):end].splitlines() if line.strip()]
        header, rows = old[:2] or lines[:2], old[2:]
        new = {row_key(line): line for line in lines[2:]}
        place = 0
        for n, line in enumerate(rows):
            if row_key(line) in new:
                rows[n] = new.pop(row_key(line))
                place = n + 1
        rows[place:place] = list(new.values())
        table = header + rows
    text = text[:begin + len(TABLE_BEGIN)] + "\n" + "\n".join(table) + "\n" + text[end:]
    with open(path, "w") as f:
        f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build-bench", help="the build folder whose bench/bench_* run")
    parser.add_argument("--data", help="folder for the inputs (kept); a temporary one by default")
    parser.add_argument("--rounds", type=int, default=5, help="interleaved rounds (median and best kept)")
    parser.add_argument("--embedded-rounds", type=int, default=1,
                        help="runs of the benchmarks that time their own VTK peer")
    parser.add_argument("--cpu", type=int, default=os.cpu_count() - 1, help="the CPU of the one-thread figures")
    parser.add_argument("--only", help="comma-separated keys: " + ", ".join(sorted({c.key for c in COMPARISONS})))
    parser.add_argument("--markdown", help="replace the table between the markers of this file (with --only, its rows)")
    parser.add_argument("--worker", help=argparse.SUPPRESS)
    parser.add_argument("--sequential", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    if args.worker:
        return worker(args.worker, args.data, args.sequential)

    only = set(args.only.split(",")) if args.only else None
    chosen = [c for c in COMPARISONS if only is None or c.key in only]
    temporary = None
    data = args.data
    if not data:
        temporary = tempfile.TemporaryDirectory(prefix="morva-vtk-")
        data = temporary.name
    os.makedirs(data, exist_ok=True)

    rows = [Row(c) for c in chosen]
    groups = {}
    for row in rows:
        c = row.comparison
        groups.setdefault((c.bench, c.threads, bool(c.embedded)), []).append(row)
    for (bench, threads, embedded), group in groups.items():
        exe = os.path.join(args.build, "bench", f"bench_{bench}")
        if not os.access(exe, os.X_OK):
            print(f"no {exe}: skipped", file=sys.stderr)
            continue
        print(f"{bench}, {threads} thread(s)", file=sys.stderr)
        measure_group(exe, group, data, args.cpu if threads == "1" else None,
                      args.embedded_rounds if embedded else args.rounds, embedded)

    cores = os.cpu_count()
    lines = table_lines(rows, cores, datetime.date.today().isoformat())
    print(f"VTK {vtk_module().vtkVersion.GetVTKVersion()}; one thread pinned to CPU {args.cpu}; "
          f"{args.rounds} interleaved rounds; inputs in {data}")
    print("\n".join(lines))
    if args.markdown:
        write_markdown(args.markdown, lines, only is not None)
    if temporary:
        temporary.cleanup()


if __name__ == "__main__":
    main()
