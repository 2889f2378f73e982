/*
 * Connects a plane cut to the selection system. The plane, its value range, the subjects and the
 * time live in the plane intersector, which also answers the integrals and the extreme search; the
 * methods here feed it from saved records, JSON, the sweep and the managers' signals, and the
 * drawable reaches it through a borrowed pointer. Both loaders check the saved identity before
 * they change anything, then bind the subjects and announce the update. Switching the sweep on has
 * to precede its steps if the earlier plane value is to come back afterwards.
 */
#include "selection/selectables/CCoordinateSurfaceSelectable.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "view/drawables/CCoordinateSurfaceDrawable.h"

#include <QDataStream>
#include <QHash>
#include <QJsonArray>
#include <QSet>
#include <QUuid>
#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace
{
constexpr qint64 kPlaneIntersectFilter = 1;
constexpr qint64 kSolutionFilter = 7;

QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

// An unknown simulation counts as not unstructured, so the constructor then picks the
// plane-intersect filter.
bool IsUnstructuredModule(qint64 simulationId)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (!simulation)
        return false;
    const qint64 type = simulation->GetModuleType();
    return type == 2 || type == 3 || type == 8;
}

// The view's selectables of a mask by their items' names, gathered once a
// mask for all the subjects.
struct SItemNameGroups
{
    SItemNameGroups(qint64 viewId, qint64 simulationId) : view(viewId), simulation(simulationId) {}
    // Asks the manager at the first use of a mask and answers from that snapshot afterwards, so an
    // object of this type is made anew for each read or write. An unknown name gives an empty
    // list. The order within a list matters: the saved index of a subject is its position there.
    QVector<qint64> Of(qint64 mask, const QString &name)
    {
        auto found = byMask.find(mask);
        if (found == byMask.end())
            found = byMask.insert(mask, CSelectableManager::Instance()->GroupByItemName(view, simulation, mask));
        return found->value(name);
    }
    qint64 view;
    qint64 simulation;
    QHash<qint64, QHash<QString, QVector<qint64>>> byMask;
};
} // namespace

CCoordinateSurfaceSelectable::CCoordinateSurfaceSelectable(qint64 mask, qint64 simulationId, qint64 viewId,
                                                           qint64 itemId, bool registerNow)
    : CSelectable(mask, simulationId, viewId, itemId, false), m_PersistentId(QUuid::createUuid().toString())
{
    SetColumnCount(3);
    SetCanCalculatePlaneIntersection(true);
    SetCanCalculateScalarExtreme(true);
    SetCanIntegrateForce(true);
    SetCanIntegrateScalar(true);
    SetBaseMask(2);
    SetBaseDataDockMask(2);
    SetSupportAnnotationColormap(true);
    SetAnalyzeDataFilterList({IsUnstructuredModule(simulationId) ? kSolutionFilter : kPlaneIntersectFilter});

    m_pIntersector = std::make_unique<CPlaneIntersector>(simulationId, viewId, GetSerial());
    // The intersector needs the current time at the start, since the time signal reports later
    // changes only.
    m_pIntersector->SetTime(CSimulationManager::Instance()->GetSimulationTime(viewId, simulationId, false));
    m_pDrawable = new CCoordinateSurfaceDrawable(simulationId, viewId, itemId);
    m_pDrawable->SetCutSource(m_pIntersector.get());
    AddOwnDrawable(m_pDrawable);
    // Registration waits until the intersector and the drawable are in place, because others can
    // find and call the object from then on.
    if (registerNow)
        Register();

    // Connected after Register, so signals raised while registering do not reach the slots.
    CSelectableManager *selectables = CSelectableManager::Instance();
    connect(selectables, &CSelectableManager::SignalSelectableDeleted, this,
            &CCoordinateSurfaceSelectable::SlotSelectableDeleted);
    connect(selectables, &CSelectableManager::SignalUpdateSelectable, this,
            &CCoordinateSurfaceSelectable::SlotSelectableChanged);
    connect(CSimulationManager::Instance(), &CSimulationManager::SignalSimulationTimeChanged, this,
            &CCoordinateSurfaceSelectable::SlotSimulationTimeChanged);
}

CCoordinateSurfaceSelectable::~CCoordinateSurfaceSelectable()
{
    // The static list holds plain pointers, and a destroyed surface left in it would dangle.
    AnimatingList().removeAll(this);
    // The base destructor unregisters, which signals: this part is gone then.
    disconnect(CSelectableManager::Instance(), nullptr, this, nullptr);
    disconnect(CSimulationManager::Instance(), nullptr, this, nullptr);
    // The drawable outlives this part of the selectable until it is disposed.
    m_pDrawable->SetCutSource(nullptr);
    m_pIntersector.reset();
}

DVector3D CCoordinateSurfaceSelectable::GetXYZ() const
{
    return GetDVector3D(QStringLiteral("XYZ"), DVector3D());
}

QString CCoordinateSurfaceSelectable::GetColumnText(qint64 column) const
{
    const DVector3D &normal = m_pIntersector->GetNormal();
    if (column == 0)
        return QStringLiteral("Normal: %1, %2, %3").arg(Number(normal.x), Number(normal.y), Number(normal.z));
    if (column == 1)
        return QStringLiteral("Value: %1").arg(Number(m_pIntersector->GetValue()));
    return QString();
}

QString CCoordinateSurfaceSelectable::GetStatusbarString() const
{
    return QStringLiteral("Coordinate Surface: %1 %2").arg(GetColumnText(0), GetColumnText(1));
}

void CCoordinateSurfaceSelectable::IntersectWithPlane(double, const DVector4D &, SGridCutOutput &) const {}

std::pair<double, double> CCoordinateSurfaceSelectable::GetExtentAlongDirection(const DVector3D &, double) const
{
    // A low end above the high end marks an empty extent.
    return {1.0, 0.0};
}

ISelectable *CCoordinateSurfaceSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    auto *clone = new CCoordinateSurfaceSelectable(GetMask(), GetSimulationId(), viewId, itemId, true);
    clone->CopyPropertiesFrom(*this);
    CPlaneIntersector *target = clone->GetIntersector();
    target->SetPlane(m_pIntersector->GetNormal(), m_pIntersector->GetValue());
    const std::pair<double, double> range = m_pIntersector->GetPlaneRange();
    target->SetPlaneRange(range);
    // The value is pulled into the range: 12 in a range of 0 to 10 becomes 10.
    target->SetPlaneValue(std::max(range.first, std::min(range.second, m_pIntersector->GetValue())));
    // Brings over the base settings, the subjects and the persistent id. The id is replaced
    // afterwards for a copy in the same view, where two surfaces with one id could not be told
    // apart; a copy in another view keeps it.
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    if (viewId == GetViewId())
        clone->SetPersistentId(QUuid::createUuid().toString());
    return clone;
}

QByteArray CCoordinateSurfaceSelectable::SaveDisplaySettings() const
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    // The id goes last because the loader takes it as optional and accepts a record that ends
    // before it.
    out << CSelectable::SaveDisplaySettings()
        << CSelectableManager::Instance()->WriteSelectableRefs(m_pIntersector->GetSubjects()) << m_PersistentId;
    return record;
}

bool CCoordinateSurfaceSelectable::LoadDisplaySettings(const QByteArray &record, double version)
{
    // A record equal to the present state is accepted without binding subjects again or announcing
    // an update.
    if (record == SaveDisplaySettings())
        return true;
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    CCheckedStreamReader reader(in);
    QByteArray base;
    QByteArray references;
    if (!reader.ReadByteArray(base) || !reader.ReadByteArray(references))
        return false;
    QString persistentId = m_PersistentId;
    if (!in.atEnd()) {
        in >> persistentId;
        if (in.status() != QDataStream::Ok || QUuid(persistentId).isNull()) {
            qWarning("CCoordinateSurfaceSelectable: invalid saved surface identity");
            return false;
        }
    }
    // Bytes left over refuse the record. The base settings load as the last step that can fail, so
    // up to here neither the id nor the subjects have been touched.
    if (!in.atEnd() || !CSelectable::LoadDisplaySettings(base, version))
        return false;
    m_PersistentId = persistentId;
    CSelectableManager *manager = CSelectableManager::Instance();
    m_pIntersector->SetSubjects(manager->ReadSelectableRefs(references, GetViewId(), GetSimulationId()));
    manager->UpdateSelectable(this);
    return true;
}

QJsonObject CCoordinateSurfaceSelectable::WriteJson() const
{
    CSelectableManager *manager = CSelectableManager::Instance();
    SItemNameGroups groups(GetViewId(), GetSimulationId());
    QJsonArray subjects;
    for (const qint64 serial : m_pIntersector->GetSubjects()) {
        const ISelectable *subject = manager->FindSelectable(-1, -1, serial);
        const QString name = ItemNameOf(subject, GetSimulationId());
        if (name.isNull())
            continue;
        // The name and mask that earlier releases read, and which of the
        // item's selectables of the mask it is.
        const int index = groups.Of(subject->GetMask(), name).indexOf(serial);
        // Serials 14, 20 and 31 under one name and mask give subject 20 the index 1. A serial
        // missing from the list would give -1, which is written as 0, the first.
        subjects.append(
            QJsonObject{{"name", name}, {"mask", double(subject->GetMask())}, {"index", std::max(index, 0)}});
    }
    const DVector3D &normal = m_pIntersector->GetNormal();
    const std::pair<double, double> range = m_pIntersector->GetPlaneRange();
    return QJsonObject{{"persistentId", m_PersistentId},
                       {"drawables", WriteDrawablesJson()},
                       {"subjects", subjects},
                       {"planeNormal", QJsonArray{normal.x, normal.y, normal.z}},
                       {"planeRange", QJsonArray{range.first, range.second}},
                       {"planeValue", m_pIntersector->GetValue()}};
}

bool CCoordinateSurfaceSelectable::ReadJson(const QJsonObject &object, double version)
{
    const QString idKey = QStringLiteral("persistentId");
    if (object.contains(idKey) && QUuid(object.value(idKey).toString()).isNull()) {
        qWarning("CCoordinateSurfaceSelectable: invalid saved surface identity");
        return false;
    }
    if (!HasReadablePlaneNormal(object))
        return false;
    if (object.contains(idKey))
        m_PersistentId = object.value(idKey).toString();
    ReadDrawablesJson(object.value(QStringLiteral("drawables")).toArray(), version);
    CSelectableManager *manager = CSelectableManager::Instance();
    const QJsonValue subjects = object.value(QStringLiteral("subjects"));
    // An array lists subjects by name, mask and index; a string is the reference record of the
    // display settings in base64. Any other type leaves the subjects alone.
    if (subjects.isArray()) {
        SItemNameGroups groups(GetViewId(), GetSimulationId());
        QVector<qint64> serials;
        QSet<qint64> taken;
        for (const QJsonValue &entry : subjects.toArray()) {
            const QJsonObject subject = entry.toObject();
            // An entry without an index, as earlier releases wrote it, is the first.
            const qint64 serial = groups.Of(qint64(subject.value("mask").toDouble(-1)), subject.value("name").toString())
                                      .value(subject.value("index").toInt(0), -1);
            // An index past the end or an unknown name yields -1 and is dropped. Two entries that
            // resolve to the same selectable count once, in the place of the first.
            if (serial != -1 && !taken.contains(serial)) {
                taken.insert(serial);
                serials.append(serial);
            }
        }
        m_pIntersector->SetSubjects(serials);
    } else if (subjects.isString()) {
        const QByteArray record = QByteArray::fromBase64(subjects.toString().toLatin1());
        m_pIntersector->SetSubjects(manager->ReadSelectableRefs(record, GetViewId(), GetSimulationId()));
    }
    // Gives 0 for both ends when the array is too short: [5] reads as 0 to 0, not as 5 to 0.
    auto number = [](const QJsonArray &array, int at, int size) {
        return array.size() >= size ? array.at(at).toDouble(0.0) : 0.0;
    };
    if (object.contains(QStringLiteral("planeNormal"))) {
        const QJsonArray n = object.value(QStringLiteral("planeNormal")).toArray();
        m_pIntersector->SetPlane(DVector3D{n.at(0).toDouble(), n.at(1).toDouble(), n.at(2).toDouble()},
                                 m_pIntersector->GetValue());
    }
    if (object.contains(QStringLiteral("planeRange"))) {
        const QJsonArray r = object.value(QStringLiteral("planeRange")).toArray();
        const std::pair<double, double> range{number(r, 0, 2), number(r, 1, 2)};
        m_pIntersector->SetPlaneRange(range);
        // A new range pulls the present value in, which matters for objects that carry no value of
        // their own.
        const double value = std::max(range.first, std::min(m_pIntersector->GetValue(), range.second));
        m_pIntersector->SetPlane(DVector3D(m_pIntersector->GetNormal()), value);
    }
    const QJsonValue value = object.value(QStringLiteral("planeValue"));
    // Comes after the range so that a saved value replaces the clamped one; anything that is not a
    // number reads as 0.
    if (!value.isUndefined())
        m_pIntersector->SetPlane(DVector3D(m_pIntersector->GetNormal()), value.toDouble(0));
    manager->UpdateSelectable(this);
    return true;
}

bool CCoordinateSurfaceSelectable::HasReadablePlaneNormal(const QJsonObject &object)
{
    const QJsonValue value = object.value(QStringLiteral("planeNormal"));
    if (value.isUndefined())
        return true;
    // Any other type turns into an empty array here, which then fails the size test.
    const QJsonArray normal = value.toArray();
    // A plane without its normal cuts nothing: the entry is refused whole.
    if (normal.size() >= 3 && normal.at(0).isDouble() && normal.at(1).isDouble() && normal.at(2).isDouble())
        return true;
    qWarning("CCoordinateSurfaceSelectable: invalid saved plane normal (\"planeNormal\" must be three numbers)");
    return false;
}

QVector<CCoordinateSurfaceSelectable *> &CCoordinateSurfaceSelectable::AnimatingList()
{
    // Made at first use and shared by all surfaces; SetAnimating and the destructor are the places
    // that change it.
    static QVector<CCoordinateSurfaceSelectable *> list;
    return list;
}

const QVector<CCoordinateSurfaceSelectable *> &CCoordinateSurfaceSelectable::AnimatingSurfaces()
{
    return AnimatingList();
}

void CCoordinateSurfaceSelectable::SetAnimating(bool on)
{
    // A repeated call must stop here: switching on twice would otherwise save a value from the
    // middle of the sweep as the one to restore.
    if (on == m_bAnimating)
        return;
    m_bAnimating = on;
    QVector<CCoordinateSurfaceSelectable *> &list = AnimatingList();
    if (on) {
        if (m_pIntersector) {
            m_dSavedValue = m_pIntersector->GetValue();
            m_bRestoreValue = true;
        }
        if (!list.contains(this))
            list.append(this);
        return;
    }
    list.removeAll(this);
    // Switched on at 3.5 and swept to 7.2, the plane returns to 3.5. The flag is cleared so that
    // the value is given back once.
    if (m_bRestoreValue && m_pIntersector) {
        m_pIntersector->SetPlaneValue(m_dSavedValue);
        m_bRestoreValue = false;
    }
}

SFluxResult CCoordinateSurfaceSelectable::IntegrateFlux(qint64 scalarId, qint64 vxId, qint64 vyId, qint64 vzId,
                                                        double time)
{
    return m_pIntersector->IntegrateFlux(scalarId, vxId, vyId, vzId, time);
}

QVector<SForceIntegral> CCoordinateSurfaceSelectable::IntegrateForce(const SForceRequest &request)
{
    return m_pIntersector->IntegrateForce(request);
}

SScalarExtreme CCoordinateSurfaceSelectable::ComputeScalarExtreme(qint64 variableId)
{
    return m_pIntersector->ComputeScalarExtreme(variableId);
}

void CCoordinateSurfaceSelectable::AdvanceAnimation(qint64 steps)
{
    if (steps == 0 || m_dAnimationMaximum <= m_dAnimationMinimum)
        return;
    const double lo = m_dAnimationMinimum;
    const double hi = m_dAnimationMaximum;
    // With bounds 0 and 10 and a step setting of 8, t is 0.4, so 25 steps cross the range.
    const double t = (hi - lo) * 0.005 * double(m_nAnimationStep);
    double position = m_pIntersector->GetValue();
    int sign = m_bAnimationForward ? 1 : -1;
    if (steps < 0)
        sign = -sign;
    for (qint64 n = 0; n < std::abs(steps); ++n) {
        position += sign * t;
        if (m_nSweepMode == PingPong) {
            // The overshoot is mirrored: from 9.8 a step of 0.4 reaches 10.2 and lands on 9.8,
            // heading down. Landing exactly on a bound also turns the direction.
            if (position >= hi) {
                sign = -1;
                position = hi - (position - hi);
            }
            if (position <= lo) {
                sign = 1;
                position = lo + (lo - position);
            }
        } else if (position > hi) {
            // The overshoot carries over to the other end: 10.2 becomes 0.2. Exactly 10 is kept,
            // and the next step wraps to 0.4.
            position = position - hi + lo;
        } else if (position < lo) {
            position = hi - (lo - position);
        }
        // Needed when one fold is not enough, as for a start value far outside the bounds: 25
        // wraps to 15 and is held at 10.
        position = std::max(lo, std::min(hi, position));
    }
    m_bAnimationForward = sign > 0;
    m_pIntersector->SetPlane(DVector3D(m_pIntersector->GetNormal()), position);
}

void CCoordinateSurfaceSelectable::SlotSelectableDeleted(ISelectable *selectable)
{
    // The signal comes for other selectables too, so the redraw is kept for the loss of a subject.
    if (!selectable || !m_pIntersector->GetSubjects().contains(selectable->GetSerial()))
        return;
    m_pIntersector->RemoveSubject(selectable->GetSerial());
    CWidgetManager::Instance()->UpdateViews(GetViewId(), false, true);
}

void CCoordinateSurfaceSelectable::SlotSelectableChanged(ISelectable *selectable)
{
    if (m_bBusy || !selectable)
        return;
    const int position = m_pIntersector->IndexOfSubject(selectable->GetSerial());
    if (position == -1)
        return;
    // UpdateSelectable can lead back into this slot, for instance when two surfaces have each
    // other as subjects; the flag ends such a loop.
    m_bBusy = true;
    m_pIntersector->MarkStale(position);
    CSelectableManager::Instance()->UpdateSelectable(this);
    CWidgetManager::Instance()->UpdateViews(GetViewId(), false, true);
    m_bBusy = false;
}

void CCoordinateSurfaceSelectable::SlotSimulationTimeChanged(qint64 viewId, qint64 simulationId)
{
    // The signal names the view and simulation but not the time, which is read back from the
    // manager. No redraw is asked for here.
    if (viewId == GetViewId() && simulationId == GetSimulationId())
        m_pIntersector->SetTime(CSimulationManager::Instance()->GetSimulationTime(viewId, simulationId, false));
}
