/*
 * Holds a Kelvo simulation's items and answers questions about its flow from the solver settings.
 * The flow getters replace missing or unusable settings by defaults, and the density and velocity
 * build on the other getters, so they follow the same fallbacks. Creating an item goes through
 * MakeItem, and deleting one also drops the solver settings kept under its id. The creators of
 * surfaces, points and streamlines share one set of masks.
 */
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/items/CItem.h"
#include "core/preferences/CPreferences.h"
#include "io/stl/CStlGeometryItem.h"
#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "modules/kelvo/shared/model/CKelvoLogItem.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "selection/CDerivedObjectCreator.h"

#include <cmath>

namespace {

// Lies outside the ranges of both IsGamma and IsGasConstant, so a missing setting fails the same
// test as a bad one.
constexpr double kNotSet = 999999.0;
constexpr double kSeaLevelPressure = 101325.0;
constexpr double kSeaLevelTemperature = 288.0;
constexpr double kDefaultMach = 0.4;
constexpr qint64 kGeometryCategory = 128;
// Blocks, boundary conditions and coordinate surfaces.
constexpr qint64 kExtremeSubjectMask = 1 + 2 + 4;
// The values 4, 8, 16 and 64 also stand as masks in CKelvoDisplayState, which saves and restores
// the display; a change here has to be made there too.
const CDerivedObjectCreator::SMasks kDerivedMasks{4, 8, 16, 64, CUnsBlock::kCategory, CUnsBlock::kItemType,
                                                  kExtremeSubjectMask};

const QString kGamma = QStringLiteral("Flow.Gamma");
const QString kGasConstant = QStringLiteral("Flow.R");
const QString kPressure = QStringLiteral("Flow.Pressure");
const QString kTemperature = QStringLiteral("Flow.Temperature");
const QString kVelocity = QStringLiteral("Flow.Velocity");
const QString kMach = QStringLiteral("Flow.Mach");
const QString kDirectory = QStringLiteral("Directory");

bool IsGamma(double gamma)
{
    // Excludes 1 itself, at which gamma - 1 in the usual gas formulas would be 0.
    return gamma > 1.0 && gamma < 100.0;
}

bool IsGasConstant(double r)
{
    return r > 0.0 && r < 100000.0;
}

CItem *MakeItem(qint64 itemType)
{
    switch (itemType) {
    case CKelvoSimulation::BlockItemType:
        return new CUnsBlock();
    case CKelvoSimulation::LogItemType:
        return new CKelvoLogItem();
    case CKelvoSimulation::GeometryItemType: {
        auto *item = new CStlGeometryItem();
        item->SetItemType(CKelvoSimulation::GeometryItemType);
        item->SetCategory(kGeometryCategory);
        return item;
    }
    case CKelvoSimulation::StructuralPointsItemType:
        return new CAeroPointsItem();
    default:
        // CreateItem turns this into -1 before an id is taken.
        return nullptr;
    }
}

} // namespace

CKelvoSimulation::CKelvoSimulation(qint64 simulationType) : ISimulation(simulationType)
{
    // The default outputs keep only parameters the help text lists.
    LoadKelvoHelpText();
    m_Solver.SetDefaults();
    SetName(QStringLiteral("Kelvo"));
}

QString CKelvoSimulation::GetDirectory() const { return GetString(kDirectory, QString()); }

void CKelvoSimulation::SetDirectory(const QString &path) { SetString(kDirectory, path, QString()); }

bool CKelvoSimulation::IsMovingGrid() const { return GetBool(QStringLiteral("MovingGrid"), false); }

// The last argument is the default and must match the one IsMovingGrid reads with.
void CKelvoSimulation::SetMovingGrid(bool moving) { SetBool(QStringLiteral("MovingGrid"), moving, false); }

void CKelvoSimulation::SetSimulationId(qint64 id)
{
    ISimulation::SetSimulationId(id);
    // The solver settings hold their own copy of the id, so it has to be renewed whenever the
    // simulation's id changes.
    m_Solver.SetInt(QStringLiteral("#SimulationId"), id, -1);
}

QIcon CKelvoSimulation::GetIcon() const
{
    return QIcon(QStringLiteral(":/Icons/analyze.png"));
}

bool CKelvoSimulation::IsSelectionHighlighted() const
{
    const CPreferences &preferences = CPreferences::Instance();
    // In mode 0 the selection is highlighted whatever the preferences say; in other modes either
    // preference is enough.
    return m_nSimulationMode == 0 || preferences.Get(PreferenceKey::HighlightSelectInAnalyze) ||
           preferences.Get(PreferenceKey::HighlightSelectOutline);
}

void CKelvoSimulation::DeleteAllItems()
{
    // No item remains to forget the deleted ones.
    DeleteItemsOfType(-1);
}

void CKelvoSimulation::DeleteItemsOfType(qint64 itemType)
{
    // Has to run before the base class deletes the items, since their ids are taken from the list
    // of existing ones.
    for (qint64 itemId : GetItemIdList(itemType))
        RemoveItemSettings(itemId);
    ISimulation::DeleteItemsOfType(itemType);
}

void CKelvoSimulation::DeleteItem(qint64 itemId, qint64 subId)
{
    ISimulation::DeleteItem(itemId, subId);
    // Looked up after the deletion: while any part of the item is still found under this id, its
    // settings stay. The flag lets them outlast the item altogether.
    if (!m_bKeepItemSettings && !FindItem(itemId, -1))
        RemoveItemSettings(itemId);
}

void CKelvoSimulation::RemoveItemSettings(qint64 itemId)
{
    m_Solver.RemoveItemScopes(itemId);
}

bool CKelvoSimulation::HasGeometryItems() const
{
    return HasItemsOfType(GeometryItemType);
}

qint64 CKelvoSimulation::CreateItem(qint64 itemType, qint64, bool createSelectables, int index, qint64 itemId,
                                    qint64 subId)
{
    CItem *item = MakeItem(itemType);
    if (!item)
        return -1;
    // An id of -1 asks for the next free one; any other id is used as given.
    return AdoptItem(item, index, itemId == -1 ? NextItemId() : itemId, subId, createSelectables);
}

double CKelvoSimulation::TimeOfIteration(qint64 iteration) const
{
    const double step = FlowSettings().GetDouble(QStringLiteral("Steps.TimeStep"), 0.1);
    // With the default step of 0.1, iteration 50 is at time 5. A step of 0 or less gives no time
    // scale, so the time code decides.
    return step > 0.0 ? step * double(iteration) : TimeOfTimeCode(iteration);
}

double CKelvoSimulation::GetGamma() const
{
    const double gamma = FlowSettings().GetDouble(kGamma, kNotSet);
    // A gamma of 1.4 is used as set; 1.0, 100 or a missing one gives way to the base class's
    // value.
    return IsGamma(gamma) ? gamma : ISimulation::GetGamma();
}

double CKelvoSimulation::GetGasConstant() const
{
    const double r = FlowSettings().GetDouble(kGasConstant, kNotSet);
    return IsGasConstant(r) ? r : ISimulation::GetGasConstant();
}

bool CKelvoSimulation::UsesDefaultGasProperties() const
{
    // True as soon as one of the two is missing or out of range. With gamma 1.4 and no gas
    // constant it is true, although GetGamma still returns the 1.4.
    return !(IsGamma(FlowSettings().GetDouble(kGamma, kNotSet)) &&
             IsGasConstant(FlowSettings().GetDouble(kGasConstant, kNotSet)));
}

double CKelvoSimulation::GetFreeStreamPressure() const
{
    // The default covers a missing setting, the test below one that is stored as 0 or less.
    const double pressure = FlowSettings().GetDouble(kPressure, kSeaLevelPressure);
    return pressure > 0.0 ? pressure : kSeaLevelPressure;
}

double CKelvoSimulation::GetFreeStreamDensity() const
{
    // Ideal gas law. With 101325 for the pressure, 287 for the gas constant and 288 for the
    // temperature: 101325 / 82656, about 1.226.
    return GetFreeStreamPressure() / (GetGasConstant() * GetFlowTemperature());
}

double CKelvoSimulation::GetFreeStreamVelocity() const
{
    // A velocity above 0 takes precedence over the Mach number. A missing one reads as 0 and so
    // leads on to the Mach number.
    const double velocity = FlowSettings().GetDouble(kVelocity, 0.0);
    if (velocity > 0.0)
        return velocity;
    const double setMach = FlowSettings().GetDouble(kMach, kDefaultMach);
    const double mach = setMach > 0.0 ? setMach : kDefaultMach;
    // Mach number times the speed of sound. With a gas constant of 287, gamma 1.4 and temperature
    // 288 that speed is about 340.2, so the default Mach number 0.4 gives about 136.1.
    return mach * std::sqrt(GetGasConstant() * GetGamma() * GetFlowTemperature());
}

bool CKelvoSimulation::UsesAssumedFreeStream() const
{
    // Mirrors the tests in the getters and has to change with them. Missing settings do not count
    // as assumed, because they read as defaults above 0; only stored values of 0 or less do. The
    // Mach number matters only when no velocity above 0 is set.
    return FlowSettings().GetDouble(kPressure, kSeaLevelPressure) <= 0.0 ||
           FlowSettings().GetDouble(kTemperature, kSeaLevelTemperature) <= 0.0 ||
           (FlowSettings().GetDouble(kVelocity, 0.0) <= 0.0 && FlowSettings().GetDouble(kMach, kDefaultMach) <= 0.0);
}

double CKelvoSimulation::GetFlowTemperature() const
{
    // Kept above 0 because the density divides by it and the velocity takes a root of it.
    const double temperature = FlowSettings().GetDouble(kTemperature, kSeaLevelTemperature);
    return temperature > 0.0 ? temperature : kSeaLevelTemperature;
}

qint64 CKelvoSimulation::CreateCoordinateSurface(qint64 viewId, bool interactive)
{
    // The creator lives only for this call and works on this simulation and the given view; the
    // three methods below do the same with the same masks.
    return CDerivedObjectCreator(*this, viewId, kDerivedMasks).CreateCoordinateSurface(interactive);
}

qint64 CKelvoSimulation::CreateISOSurface(qint64 viewId, bool interactive)
{
    return CDerivedObjectCreator(*this, viewId, kDerivedMasks).CreateISOSurface(interactive);
}

qint64 CKelvoSimulation::CreateExtremePoint(qint64 viewId, bool interactive)
{
    return CDerivedObjectCreator(*this, viewId, kDerivedMasks).CreateExtremePoint(interactive);
}

qint64 CKelvoSimulation::CreateStreamline(qint64 viewId, bool interactive)
{
    return CDerivedObjectCreator(*this, viewId, kDerivedMasks).CreateStreamline(interactive);
}
