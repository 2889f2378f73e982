/*
 * Finds the lowest and highest value of one variable over a list of selectables and keeps two
 * point markers on those spots. Serial, computed flag and extreme record sit at the same index of
 * three parallel vectors, so a subject added to or removed from one must be added to or removed
 * from all three. A new variable, new subjects or a new time clear the flags,
 * ComputeSubjectExtremes fills the records whose flag is false, and UpdateExtremePoints then
 * places the markers and announces the change. Keep that order, because the search for the
 * extremes skips records that are not computed yet.
 */
#include "selection/selectables/CExtremePointSelectable.h"

#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "selection/CSelectableManager.h"
#include "view/drawables/points/CPointDrawable.h"

#include <QDataStream>
#include <QJsonArray>

#include <cfloat>

namespace
{
// The exact comparison works because GetExtremeValue hands out +-DBL_MAX untouched when there is
// no extreme. Other values get six significant digits, so 1234567 reads "1.23457e+06".
QString ExtremeText(double value)
{
    return value == DBL_MAX || value == -DBL_MAX ? QStringLiteral("-") : QString::number(value, 'g', 6);
}
} // namespace

// The base is told not to register, so that registration can wait until both markers exist and the
// first results are in. The signals are connected last, after registration.
CExtremePointSelectable::CExtremePointSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId,
                                                 bool registerNow)
    : CSelectable(mask, simulationId, viewId, itemId, false)
{
    SetMask(mask);
    SetColumnCount(2);
    SetBaseMask(4);
    SetBaseDataDockMask(4);
    m_pMinimumMarker = new CPointDrawable(simulationId, viewId, itemId);
    m_pMaximumMarker = new CPointDrawable(simulationId, viewId, itemId);
    m_pMinimumMarker->SetWireframeColor(m_MinimumColor);
    m_pMaximumMarker->SetWireframeColor(m_MaximumColor);
    AddOwnDrawable(m_pMinimumMarker);
    AddOwnDrawable(m_pMaximumMarker);
    ComputeSubjectExtremes();
    UpdateExtremePoints();
    if (registerNow)
        Register();
    CSelectableManager *selectables = CSelectableManager::Instance();
    connect(selectables, &CSelectableManager::SignalSelectableDeleted, this,
            &CExtremePointSelectable::SlotSelectableDeleted);
    connect(selectables, &CSelectableManager::SignalUpdateSelectable, this,
            &CExtremePointSelectable::SlotSelectableChanged);
    connect(CSimulationManager::Instance(), &CSimulationManager::SignalSimulationTimeChanged, this,
            &CExtremePointSelectable::SlotSimulationTimeChanged);
}

CExtremePointSelectable::~CExtremePointSelectable()
{
    // The base destructor unregisters, which signals: this part is gone then.
    disconnect(CSelectableManager::Instance(), nullptr, this, nullptr);
    disconnect(CSimulationManager::Instance(), nullptr, this, nullptr);
}

// The flags must be cleared before the recomputation, since ComputeSubjectExtremes passes over
// each subject whose flag is still true. The same id again costs nothing and announces nothing.
void CExtremePointSelectable::SetExtremeVariable(qint64 variableId)
{
    if (variableId == m_nExtremeVariable)
        return;
    m_nExtremeVariable = variableId;
    m_SubjectValid.fill(false);
    ComputeSubjectExtremes();
    UpdateExtremePoints();
}

void CExtremePointSelectable::SetExtremeOperator(qint32 value)
{
    if (value == m_nExtremeOperator)
        return;
    m_nExtremeOperator = value;
    UpdateExtremePoints();
}

// A serial already in the list is ignored, which keeps one record per subject. All three vectors
// grow before the computation, because ComputeSubjectExtreme looks up the serial's index and
// writes to the other two vectors there.
void CExtremePointSelectable::AddSubject(qint64 serial)
{
    if (m_Subjects.contains(serial))
        return;
    m_Subjects.append(serial);
    m_SubjectValid.append(false);
    m_SubjectExtremes.append(InitScalarExtreme(-1));
    ComputeSubjectExtreme(serial);
    UpdateExtremePoints();
}

void CExtremePointSelectable::SetSubjects(const QVector<qint64> &serials)
{
    m_Subjects = serials;
    // Filling with a size also resizes: going from five subjects to three leaves exactly three
    // flags and three records, in line with the new list.
    m_SubjectValid.fill(false, serials.size());
    m_SubjectExtremes.fill(InitScalarExtreme(-1), serials.size());
    ComputeSubjectExtremes();
    UpdateExtremePoints();
}

// Serials that are not in the list are skipped. The position is looked up afresh for each serial,
// because every removal shifts the entries behind it, and the same position is dropped from all
// three vectors. The remaining records stay valid, so the markers are placed again without
// computing anything.
void CExtremePointSelectable::RemoveSubjects(const QVector<qint64> &serials)
{
    for (qint64 serial : serials) {
        const int at = m_Subjects.indexOf(serial);
        if (at < 0)
            continue;
        m_Subjects.removeAt(at);
        m_SubjectValid.removeAt(at);
        m_SubjectExtremes.removeAt(at);
    }
    UpdateExtremePoints();
}

void CExtremePointSelectable::ComputeSubjectExtreme(qint64 serial)
{
    const int at = m_Subjects.indexOf(serial);
    if (at < 0)
        return;
    // Set even when the subject cannot be found, so ComputeSubjectExtremes does not look for it
    // again on every pass. Such a subject holds an unset record until its flag is cleared or it
    // reports a change.
    m_SubjectValid[at] = true;
    ISelectable *subject = CSelectableManager::Instance()->FindSelectable(GetViewId(), GetSimulationId(), serial);
    m_SubjectExtremes[at] = subject ? subject->ComputeScalarExtreme(m_nExtremeVariable) : InitScalarExtreme(-1);
}

// Lets callers invalidate as much as they need and pay for just that: with flags true, false,
// true, one subject is asked for its extreme.
void CExtremePointSelectable::ComputeSubjectExtremes()
{
    for (int i = 0; i < m_Subjects.size(); ++i) {
        if (!m_SubjectValid.at(i))
            ComputeSubjectExtreme(m_Subjects.at(i));
    }
}

// Here 0 stands for the minimum and 1 for the maximum, as in the other methods that take it. The
// marker shows when an extreme exists and its show flag is set. Without an extreme the point is
// left alone, so a hidden marker keeps its last position.
void CExtremePointSelectable::UpdateMarker(CPointDrawable *marker, int which, bool show)
{
    const qint64 subject = FindExtremeSubject(which);
    marker->SetForceInvisible(subject == -1 || !show);
    if (subject != -1)
        marker->SetPoint(GetExtremePoint(which));
}

// The common last step of most setters and slots. It works from the records as they are and
// computes none, so callers must bring them up to date first.
void CExtremePointSelectable::UpdateExtremePoints()
{
    if (!m_pMinimumMarker || !m_pMaximumMarker)
        return;
    UpdateMarker(m_pMinimumMarker, 0, m_bShowMinimum);
    UpdateMarker(m_pMaximumMarker, 1, m_bShowMaximum);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

qint64 CExtremePointSelectable::FindExtremeSubject(int which) const
{
    // The start value loses against any ordinary number, so the first usable record wins at once.
    // The strict comparison then keeps the earlier one on a tie: minima of 3, 1 and 1 give index
    // 1. A NaN fails both comparisons and is not chosen.
    double best = which == 0 ? DBL_MAX : -DBL_MAX;
    qint64 index = -1;
    for (int i = 0; i < m_Subjects.size(); ++i) {
        const SScalarExtreme &record = m_SubjectExtremes.at(i);
        if (!m_SubjectValid.at(i) || !record.IsValid())
            continue;
        const double value = which == 0 ? record.minValue : record.maxValue;
        if (which == 0 ? value < best : value > best) {
            best = value;
            // This is the position in the subject list, not the subject's serial. It fits
            // GetSubjectLocation and m_SubjectExtremes, and goes stale once the list changes.
            index = i;
        }
    }
    return index;
}

DVector3D CExtremePointSelectable::GetSubjectLocation(qint64 subject, int which) const
{
    // Takes the -1 that FindExtremeSubject returns for no extreme as well as an index past the
    // end, which lets GetExtremePoint pass the result on unchecked.
    if (subject < 0 || subject >= m_SubjectExtremes.size())
        return DVector3D();
    const SScalarExtreme &record = m_SubjectExtremes.at(int(subject));
    return which == 0 ? record.minPoint : record.maxPoint;
}

DVector3D CExtremePointSelectable::GetExtremePoint(int which) const
{
    return GetSubjectLocation(FindExtremeSubject(which), which);
}

double CExtremePointSelectable::GetExtremeValue(int which) const
{
    const qint64 subject = FindExtremeSubject(which);
    // The same limits serve as the mark for "no value" that ExtremeText turns into a dash, so the
    // two must change together.
    if (subject == -1)
        return which == 0 ? DBL_MAX : -DBL_MAX;
    const SScalarExtreme &record = m_SubjectExtremes.at(int(subject));
    return which == 0 ? record.minValue : record.maxValue;
}

// The colour is kept twice: the member feeds the getters and the saved records, while the marker
// draws with its own copy. Both must be set, or the saved colour and the visible one part.
void CExtremePointSelectable::SetMinPointColor(const QColor &color)
{
    m_MinimumColor = color;
    m_pMinimumMarker->SetWireframeColor(color);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

void CExtremePointSelectable::SetMaxPointColor(const QColor &color)
{
    m_MaximumColor = color;
    m_pMaximumMarker->SetWireframeColor(color);
    CSelectableManager::Instance()->UpdateSelectable(this);
}

void CExtremePointSelectable::SetPointSize(double size)
{
    m_dPointSize = size;
    m_pMinimumMarker->m_dPointSize = size;
    m_pMaximumMarker->m_dPointSize = size;
    CSelectableManager::Instance()->UpdateSelectable(this);
}

// The markers do not depend on the label, so announcing the change is enough here. The minimum and
// maximum flags go through UpdateExtremePoints instead, because they decide together with the
// search result whether a marker is hidden.
void CExtremePointSelectable::SetShowLabel(bool show)
{
    m_bShowLabel = show;
    CSelectableManager::Instance()->UpdateSelectable(this);
}

void CExtremePointSelectable::SetShowMin(bool show)
{
    m_bShowMinimum = show;
    UpdateExtremePoints();
}

void CExtremePointSelectable::SetShowMax(bool show)
{
    m_bShowMaximum = show;
    UpdateExtremePoints();
}

QString CExtremePointSelectable::GetColumnText(qint64 column) const
{
    if (column == 0) {
        const IVariable *variable = CVariableManager::Instance()->FindVariable(m_nExtremeVariable);
        return QStringLiteral("MIN+MAX(%1)").arg(variable ? variable->GetName() : QStringLiteral("Not Set"));
    }
    // The two-argument arg replaces both places in one pass, so a percent sign in an inserted text
    // is not taken for a place marker. GetStatusbarString relies on this too, as its first part
    // can hold a variable's name.
    if (column == 1)
        return QStringLiteral("%1 / %2").arg(ExtremeText(GetExtremeValue(0)), ExtremeText(GetExtremeValue(1)));
    return QString();
}

QString CExtremePointSelectable::GetStatusbarString() const
{
    return QStringLiteral("%1 %2").arg(GetColumnText(0), GetColumnText(1));
}

void CExtremePointSelectable::SetVisible(bool visible, bool includeSecondary)
{
    // Kept here because IsMarkerVisible answers from this member. It is set before the base call,
    // so whatever that call sets off already reads the new state.
    m_bVisible = visible;
    CSelectable::SetVisible(visible, includeSecondary);
}

ISelectable *CExtremePointSelectable::Clone(qint64 viewId, qint64) const
{
    // Registers at once and so exists with default settings first. The settings then travel
    // through the binary record, whose subject references are resolved with the clone's own view
    // id.
    auto *clone = new CExtremePointSelectable(GetMask(), GetSimulationId(), viewId, -1, true);
    clone->CopyPropertiesFrom(*this);
    clone->LoadDisplaySettings(SaveDisplaySettings(), 1.7);
    // Computed here as well, because LoadDisplaySettings returns early when the record equals the
    // clone's own and then neither computes nor places anything.
    clone->ComputeSubjectExtremes();
    clone->UpdateExtremePoints();
    return clone;
}

// LoadDisplaySettings reads these fields back in the same order and with the same widths. The
// operator is widened to 64 bits here and read as 64 bits there; writing the 32-bit member
// directly would shift every field after it. New fields belong at the end, where a reader can tell
// by the end of the data that they are absent.
QByteArray CExtremePointSelectable::SaveDisplaySettings() const
{
    const IVariable *variable = CVariableManager::Instance()->FindVariable(m_nExtremeVariable);
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    out << CSelectable::SaveDisplaySettings() << CSelectableManager::Instance()->WriteSelectableRefs(m_Subjects)
        << (variable ? variable->GetSignature() : QByteArray()) << qint64(m_nExtremeOperator) << m_dPointSize
        << m_MinimumColor << m_MaximumColor << m_bShowLabel << m_bShowMinimum << m_bShowMaximum;
    return record;
}

bool CExtremePointSelectable::LoadDisplaySettings(const QByteArray &record, double version)
{
    // An equal record would change nothing, so the updates that the setters below announce are
    // spared.
    if (record == SaveDisplaySettings())
        return true;
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    CCheckedStreamReader reader(in);
    QByteArray base;
    QByteArray references;
    QByteArray signature;
    qint64 extremeOperator = 0;
    if (!reader.ReadByteArray(base) || !reader.ReadByteArray(references) || !reader.ReadByteArray(signature) ||
        !reader.Read(extremeOperator))
        return false;
    // Older records end after the operator, or after the label flag, or
    // before the maximum's flag: what they lack stays as it is.
    double pointSize = m_dPointSize;
    QColor minimumColor = m_MinimumColor;
    QColor maximumColor = m_MaximumColor;
    bool showLabel = m_bShowLabel;
    bool showMinimum = m_bShowMinimum;
    bool showMaximum = m_bShowMaximum;
    // These four come together or not at all: a record that ends after the point size is refused,
    // while one that ends after the label flag is accepted and skips the next two reads.
    if (!in.atEnd() && (!reader.Read(pointSize) || !reader.ReadColor(minimumColor) ||
                        !reader.ReadColor(maximumColor) || !reader.Read(showLabel)))
        return false;
    if (!in.atEnd() && !reader.Read(showMinimum))
        return false;
    if (!in.atEnd() && !reader.Read(showMaximum))
        return false;
    // Bytes left over mean an unknown layout and refuse the record. The base part is loaded last,
    // once all else has been read, so that a malformed tail does not leave the base changed.
    if (!in.atEnd() || !CSelectable::LoadDisplaySettings(base, version))
        return false;
    m_nExtremeOperator = qint32(extremeOperator);
    m_bShowLabel = showLabel;
    m_bShowMinimum = showMinimum;
    m_bShowMaximum = showMaximum;
    SetPointSize(pointSize);
    SetMinPointColor(minimumColor);
    SetMaxPointColor(maximumColor);
    // SaveDisplaySettings writes a null array when there is no variable, and QDataStream keeps
    // null apart from empty. Null maps back to -1 without a search.
    const qint64 variableId = signature.isNull() ? -1 : CVariableManager::Instance()->FindBySignature(signature);
    const QVector<qint64> subjects =
        CSelectableManager::Instance()->ReadSelectableRefs(references, GetViewId(), GetSimulationId());
    // Subjects compare by serial and order. When both they and the variable are unchanged, the
    // computed records remain in use and a mere change of colour or size costs no new computation.
    if (variableId != m_nExtremeVariable || subjects != m_Subjects) {
        m_nExtremeVariable = variableId;
        m_Subjects = subjects;
        m_SubjectValid.fill(false, subjects.size());
        m_SubjectExtremes.fill(InitScalarExtreme(-1), subjects.size());
        ComputeSubjectExtremes();
    }
    UpdateExtremePoints();
    return true;
}

namespace
{
QJsonArray ColorToJson(const QColor &color)
{
    return QJsonArray{color.redF(), color.greenF(), color.blueF(), color.alphaF()};
}

// Expects the four parts in the order ColorToJson writes them: red, green, blue, alpha, each from
// 0 to 1. Opaque red is [1, 0, 0, 1]. Anything that is not an array counts as an empty one and,
// like a shorter array, gives an invalid colour.
QColor ColorFromJson(const QJsonValue &value)
{
    const QJsonArray rgba = value.toArray();
    if (rgba.size() < 4)
        return QColor();
    return QColor::fromRgbF(rgba.at(0).toDouble(), rgba.at(1).toDouble(), rgba.at(2).toDouble(),
                            rgba.at(3).toDouble());
}
} // namespace

// Subjects are written without their serials: ReadJson finds them again by mask plus item name or,
// failing that, by position among the selectables with that mask. A subject that no longer exists,
// or has neither name nor position, is left out. JSON numbers are doubles, which hold whole
// numbers exactly up to 2^53.
QJsonObject CExtremePointSelectable::WriteJson() const
{
    CSelectableManager *manager = CSelectableManager::Instance();
    QJsonArray subjects;
    for (const qint64 serial : m_Subjects) {
        const ISelectable *subject = manager->FindSelectable(-1, -1, serial);
        if (!subject)
            continue;
        QJsonObject entry{{"mask", double(subject->GetMask())}};
        // The position counts in the list that GetSelectablesByMask returns for this view and
        // simulation. ReadJson asks with the same arguments, and the two calls must stay alike for
        // an index to mean the same entry. The cast is there for the pointer comparison alone;
        // nothing is changed through it.
        const QString name = ItemNameOf(subject, GetSimulationId());
        const int index =
            manager->GetSelectablesByMask(GetViewId(), GetSimulationId(), subject->GetMask(), false)
                .indexOf(const_cast<ISelectable *>(subject));
        if (!name.isNull())
            entry.insert("name", name);
        else if (index >= 0)
            entry.insert("index", index);
        else
            continue;
        subjects.append(entry);
    }
    const IVariable *variable = CVariableManager::Instance()->FindVariable(m_nExtremeVariable);
    return QJsonObject{{"drawables", WriteDrawablesJson()},
                       {"subjects", subjects},
                       {"extremeVariable", variable ? variable->GetName() : QString()},
                       {"extremeOperator", m_nExtremeOperator},
                       {"pointSize", m_dPointSize},
                       {"minPointColor", ColorToJson(m_MinimumColor)},
                       {"maxPointColor", ColorToJson(m_MaximumColor)},
                       {"showLabel", m_bShowLabel},
                       {"showMin", m_bShowMinimum},
                       {"showMax", m_bShowMaximum}};
}

bool CExtremePointSelectable::ReadJson(const QJsonObject &object, double version)
{
    ReadDrawablesJson(object.value(QStringLiteral("drawables")).toArray(), version);
    CSelectableManager *manager = CSelectableManager::Instance();
    const QJsonValue subjects = object.value(QStringLiteral("subjects"));
    // A missing key keeps the present subjects. A key of a type other than array or string leaves
    // the new list empty and so clears them.
    if (!subjects.isUndefined()) {
        QVector<qint64> serials;
        if (subjects.isArray()) {
            for (const QJsonValue &value : subjects.toArray()) {
                const QJsonObject entry = value.toObject();
                const qint64 mask = qint64(entry.value("mask").toDouble(-1));
                if (mask == -1)
                    continue;
                qint64 serial = -1;
                if (entry.contains("name")) {
                    serial = manager->FindByItemName(GetViewId(), GetSimulationId(), mask,
                                                     entry.value("name").toString());
                } else if (entry.contains("index")) {
                    const QVector<ISelectable *> candidates =
                        manager->GetSelectablesByMask(GetViewId(), GetSimulationId(), mask, false);
                    // The index comes from the file and may not fit the present list: with three
                    // candidates 0 to 2 are taken, and a 3 drops the entry.
                    const int index = entry.value("index").toInt(-1);
                    if (index >= 0 && index < candidates.size())
                        serial = candidates.at(index)->GetSerial();
                }
                if (serial != -1)
                    serials.append(serial);
            }
        } else if (subjects.isString()) {
            // The text form carries, in Base64, the same kind of reference record that
            // SaveDisplaySettings embeds.
            const QByteArray record = QByteArray::fromBase64(subjects.toString().toLatin1());
            serials = manager->ReadSelectableRefs(record, GetViewId(), GetSimulationId());
        }
        // AddSubject appends to all three vectors, so all three must start empty. It also drops
        // repeated serials. The extremes it computes here still use the variable set before this
        // call, which is why the flags are cleared again further down.
        m_Subjects.clear();
        m_SubjectValid.clear();
        m_SubjectExtremes.clear();
        for (const qint64 serial : qAsConst(serials))
            AddSubject(serial);
    }
    m_nExtremeVariable = -1;
    const QString name = object.value(QStringLiteral("extremeVariable")).toString();
    // Tries locations 0, 1 and 2 in turn and stops at the first hit, so a name found at 0 hides
    // the same name at 1. Without a name the loop does not run and the variable stays -1.
    for (qint32 location = 0; !name.isEmpty() && location < 3 && m_nExtremeVariable == -1; ++location)
        m_nExtremeVariable = CVariableManager::Instance()->FindByName(GetSimulationId(), name, location);
    // A missing key keeps the present operator, while a value that is not a number becomes 0.
    if (object.contains(QStringLiteral("extremeOperator")))
        m_nExtremeOperator = object.value(QStringLiteral("extremeOperator")).toInt(0);
    if (object.contains(QStringLiteral("pointSize")))
        m_dPointSize = object.value(QStringLiteral("pointSize")).toDouble(m_dPointSize);
    if (object.contains(QStringLiteral("minPointColor")))
        m_MinimumColor = ColorFromJson(object.value(QStringLiteral("minPointColor")));
    if (object.contains(QStringLiteral("maxPointColor")))
        m_MaximumColor = ColorFromJson(object.value(QStringLiteral("maxPointColor")));
    m_bShowLabel = object.value(QStringLiteral("showLabel")).toBool(m_bShowLabel);
    m_bShowMinimum = object.value(QStringLiteral("showMin")).toBool(m_bShowMinimum);
    m_bShowMaximum = object.value(QStringLiteral("showMax")).toBool(m_bShowMaximum);
    // The style goes straight to the markers instead of through the setters, which would each
    // announce an update.
    m_pMinimumMarker->SetForceInvisible(!m_bShowMinimum);
    m_pMaximumMarker->SetForceInvisible(!m_bShowMaximum);
    m_pMinimumMarker->SetWireframeColor(m_MinimumColor);
    m_pMaximumMarker->SetWireframeColor(m_MaximumColor);
    m_pMinimumMarker->m_dPointSize = m_dPointSize;
    m_pMaximumMarker->m_dPointSize = m_dPointSize;
    // Needed although AddSubject has just computed: the variable may have changed since, and
    // subjects kept from before hold results for the old one.
    m_SubjectValid.fill(false);
    ComputeSubjectExtremes();
    return true;
}

// Ignoring this object itself matters, because UpdateExtremePoints ends by announcing an update of
// it and would otherwise be entered again if it were among its own subjects. The record is
// computed whatever its flag says, as the change has outdated it.
void CExtremePointSelectable::SlotSelectableChanged(ISelectable *selectable)
{
    if (!selectable || selectable == this || !m_Subjects.contains(selectable->GetSerial()))
        return;
    ComputeSubjectExtreme(selectable->GetSerial());
    UpdateExtremePoints();
}

void CExtremePointSelectable::SlotSelectableDeleted(ISelectable *selectable)
{
    // The check spares the marker update that RemoveSubjects makes even when nothing was removed.
    if (selectable && m_Subjects.contains(selectable->GetSerial()))
        RemoveSubjects({selectable->GetSerial()});
}

void CExtremePointSelectable::SlotSimulationTimeChanged(qint64 viewId, qint64 simulationId)
{
    if (viewId != GetViewId() || simulationId != GetSimulationId())
        return;
    // Without clearing the flags, the next call would find every record computed and keep the
    // values of the previous time.
    m_SubjectValid.fill(false);
    ComputeSubjectExtremes();
    UpdateExtremePoints();
}
