// The display operations of CSelectable: the setter family over its
// drawables, the getters with their mixed markers, the aggregates and the
// drawables' records.
#include "selection/selectables/CSelectable.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/SelectableCommonValues.h"
#include "view/drawables/IDrawable.h"

#include <QDataStream>
#include <QJsonObject>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// The drawables' records of a selectable's display settings, `count` of them.
bool ReadDrawableRecords(const QByteArray &record, int count, QVector<QByteArray> &parts)
{
    // A record is a 64-bit count followed by one byte array per drawable, as
    // CSelectable::SaveDisplaySettings writes it. The parts are appended while reading, so after a
    // false return the output may already hold some of them and must not be used as it stands.
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    CCheckedStreamReader reader(in);
    qint64 listed = 0;
    // The count must equal the caller's number of drawables, because parts are later matched to
    // drawables by position. It is checked before space is reserved, so a record made for another
    // number of drawables costs nothing.
    if (!reader.ReadCount64(listed, 4) || listed != count)
        return false;
    parts.reserve(count);
    for (qint64 n = 0; n < listed; ++n) {
        QByteArray part;
        if (!reader.ReadByteArray(part))
            return false;
        parts.append(part);
    }
    // Bytes left behind the last part also refuse the record. This is how a longer record, which
    // begins the same way but carries more, is told from a plain list of drawables.
    return in.atEnd();
}

// Calls the setter with the value on every drawable of the list.
template <typename Value>
void ForEach(const QVector<IDrawable *> &drawables, void (IDrawable::*setter)(Value), Value value)
{
    // Value is deduced from the setter and from the value alike, so the setter's parameter must
    // have exactly the value's type: a setter taking a double cannot be given an int.
    for (IDrawable *drawable : drawables)
        (drawable->*setter)(value);
}

// 0 unchecked, 1 mixed, 2 checked; 0 without drawables.
int CheckState(const QVector<IDrawable *> &drawables, bool (IDrawable::*getter)() const)
{
    // The numbers are those of Qt::CheckState, so a caller can hand them to a three-state check
    // box. Answers of true, true, false give 1; three times false gives 0, the same as an empty
    // list.
    if (drawables.isEmpty())
        return 0;
    const bool first = (drawables.first()->*getter)();
    for (const IDrawable *drawable : drawables) {
        if ((drawable->*getter)() != first)
            return 1;
    }
    return first ? 2 : 0;
}

// The shared answer, or the mixed marker as soon as one differs.
qint64 Common(const QVector<IDrawable *> &drawables, qint64 (IDrawable::*getter)() const, qint64 none,
              qint64 mixed)
{
    if (drawables.isEmpty())
        return none;
    // The first answer is the yardstick for the rest. The caller picks none and mixed, and both
    // have to be values it can tell from a real answer: ids 3, 3, 5 with a marker of -2 give -2,
    // while 3, 3, 3 gives 3.
    const qint64 first = (drawables.first()->*getter)();
    for (const IDrawable *drawable : drawables) {
        if ((drawable->*getter)() != first)
            return mixed;
    }
    return first;
}
} // namespace

// Null when there are no drawables, so callers test it and supply their own fallback. Getters
// built on it report the first drawable's setting and do not notice when the others differ.
IDrawable *CSelectable::FirstDrawable() const
{
    const QVector<IDrawable *> drawables = GetDrawables(false);
    return drawables.isEmpty() ? nullptr : drawables.first();
}

void CSelectable::InvalidateDrawables()
{
    for (IDrawable *drawable : GetDrawables(false))
        drawable->InvalidateAll();
}

// The first drawable answers for the whole list; without drawables the selectable counts as not
// visible.
bool CSelectable::IsVisible(bool includeSecondary) const
{
    const QVector<IDrawable *> drawables = GetDrawables(includeSecondary);
    return !drawables.isEmpty() && drawables.first()->IsVisible();
}

void CSelectable::SetVisible(bool visible, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetVisible, visible);
}

void CSelectable::SetNodeVisible(bool visible, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetNodeVisible, visible);
}

// Without drawables the answer is true.
bool CSelectable::GetDisplayOnNodes() const
{
    const IDrawable *first = FirstDrawable();
    return first ? first->GetDisplayOnNodes() : true;
}

void CSelectable::SetDisplayType(int type, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetDisplayType, type);
}

int CSelectable::GetDisplayType() const
{
    const IDrawable *first = FirstDrawable();
    return first ? first->GetDisplayType() : 1;
}

// The drawables take a fraction, so 35 becomes 0.35; dividing by 100.0 rather than 100 keeps the
// division from truncating to 0. The percentage is passed on without clamping.
void CSelectable::SetAlphaPercent(int percent, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetAlphaValue, percent / 100.0);
}

void CSelectable::SetDrawContours(bool draw, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetDrawContours, draw);
}

// Answers 0, 1 or 2 through CheckState, not a bool: testing it as true or false would take the
// mixed state for checked.
int CSelectable::GetDrawContours() const
{
    return CheckState(GetDrawables(false), &IDrawable::GetDrawContours);
}

void CSelectable::SetContourCount(qint64 count, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetContourCount, count);
}

// 0 without drawables, -1 when their counts differ. CopyDisplaySettingsTo relies on the -1 to
// leave the target's count alone.
qint64 CSelectable::GetContourCount() const
{
    return Common(GetDrawables(false), &IDrawable::GetContourCount, 0, -1);
}

void CSelectable::SetScalarVariable(qint64 variableId, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetScalarVariable, variableId);
}

// -1 without drawables, -2 when they show different variables. A drawable can itself answer -1,
// which GetColormapValueRange takes as having no variable, so -1 does not prove that the list is
// empty.
qint64 CSelectable::GetScalarVariable() const
{
    return Common(GetDrawables(false), &IDrawable::GetScalarVariable, -1, -2);
}

void CSelectable::SetVectorVariable(qint64 variableId, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetVectorVariable, variableId);
}

qint64 CSelectable::GetVectorVariable() const
{
    return Common(GetDrawables(false), &IDrawable::GetVectorVariable, -1, -2);
}

void CSelectable::SetVectorPlane(qint64 plane, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetVectorPlane, plane);
}

// -1 without drawables. There is no mixed marker here: the first drawable's plane is returned even
// if others use another one.
qint64 CSelectable::GetVectorPlane() const
{
    const IDrawable *first = FirstDrawable();
    return first ? first->GetVectorPlane() : -1;
}

void CSelectable::SetVectorSkip(qint64 skip, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetVectorSkip, skip);
}

qint64 CSelectable::GetVectorSkip() const
{
    const IDrawable *first = FirstDrawable();
    return first ? first->GetVectorSkip() : -1;
}

void CSelectable::SetVectorHeadScale(double scale, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetVectorHeadScale, scale);
}

double CSelectable::GetVectorHeadScale() const
{
    const IDrawable *first = FirstDrawable();
    return first ? first->GetVectorHeadScale() : -1.0;
}

void CSelectable::SetVectorBodyScale(double scale, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetVectorBodyScale, scale);
}

double CSelectable::GetVectorBodyScale() const
{
    const IDrawable *first = FirstDrawable();
    return first ? first->GetVectorBodyScale() : -1.0;
}

void CSelectable::SetThresholdEnable(bool enable, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetThresholdEnable, enable);
}

int CSelectable::GetThresholdEnable() const
{
    return CheckState(GetDrawables(false), &IDrawable::GetThresholdEnable);
}

void CSelectable::SetThresholdVariable(qint64 variableId, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetThresholdVariable, variableId);
}

qint64 CSelectable::GetThresholdVariable() const
{
    return Common(GetDrawables(false), &IDrawable::GetThresholdVariable, -1, -2);
}

void CSelectable::SetThresholdRange(const std::pair<double, double> &range, bool includeSecondary)
{
    for (IDrawable *drawable : GetDrawables(includeSecondary))
        drawable->SetThresholdRange(range);
}

std::pair<double, double> CSelectable::GetThresholdRange() const
{
    // Two inverted ranges serve as markers, since their first value lies above their second: {1,
    // 0} for no drawables and {2, 0} for differing ranges. A caller has to look for first > second
    // before using the numbers as limits.
    const QVector<IDrawable *> drawables = GetDrawables(false);
    if (drawables.isEmpty())
        return {1.0, 0.0};
    const std::pair<double, double> first = drawables.first()->GetThresholdRange();
    for (const IDrawable *drawable : drawables) {
        if (!SameRange(drawable->GetThresholdRange(), first))
            return {2.0, 0.0};
    }
    return first;
}

void CSelectable::SetGeometricColor(bool geometric, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetGeometricColor, geometric);
}

bool CSelectable::GetGeometricColor() const
{
    const IDrawable *first = FirstDrawable();
    return first && first->GetGeometricColor();
}

void CSelectable::SetShowHoles(bool show, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetShowHoles, show);
}

void CSelectable::SetShadeColor(const QColor &color, bool includeSecondary)
{
    for (IDrawable *drawable : GetDrawables(includeSecondary))
        drawable->SetShadeColor(color);
}

QColor CSelectable::GetShadeColor() const
{
    const IDrawable *first = FirstDrawable();
    return first ? first->GetShadeColor() : QColor(0, 0, 0, 255);
}

void CSelectable::SetWireframeColor(const QColor &color, bool includeSecondary)
{
    for (IDrawable *drawable : GetDrawables(includeSecondary))
        drawable->SetWireframeColor(color);
}

QColor CSelectable::GetWireframeColor() const
{
    const IDrawable *first = FirstDrawable();
    return first ? first->GetWireframeColor() : QColor(0, 0, 0, 255);
}

void CSelectable::SetLineThickness(double thickness, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetLineThickness, thickness);
}

double CSelectable::GetLineThickness() const
{
    const IDrawable *first = FirstDrawable();
    return first ? first->GetLineThickness() : -1.0;
}

void CSelectable::SetColormapSettings(const SColormapSettings &settings, bool includeSecondary)
{
    for (IDrawable *drawable : GetDrawables(includeSecondary))
        drawable->SetColormapSettings(settings);
}

SColormapSettings CSelectable::GetColormapSettings() const
{
    const IDrawable *first = FirstDrawable();
    return first ? first->GetColormapSettings() : SColormapSettings();
}

qint32 CSelectable::GetColormapIndex() const
{
    const IDrawable *first = FirstDrawable();
    // The fallback is the preset of default settings, so the index agrees with what
    // GetColormapSettings returns when there are no drawables.
    return first ? first->GetColormapIndex() : SColormapSettings().preset;
}

void CSelectable::SetColormapRange(const std::pair<double, double> &range, bool includeSecondary)
{
    for (IDrawable *drawable : GetDrawables(includeSecondary))
        drawable->SetColormapRange(range);
}

void CSelectable::SetColormapBindToLocal(bool bind, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetColormapBindToLocal, bind);
}

int CSelectable::GetColormapBindToLocal() const
{
    return CheckState(GetDrawables(false), &IDrawable::GetColormapBindToLocal);
}

// Nothing is returned, so the saved state stays with the drawables themselves.
// RestoreColormapState is the counterpart and runs over the drawables present at that time; both
// leave secondary ones out.
void CSelectable::SaveColormapState()
{
    for (IDrawable *drawable : GetDrawables(false))
        drawable->SaveColormapState();
}

void CSelectable::RestoreColormapState()
{
    for (IDrawable *drawable : GetDrawables(false))
        drawable->RestoreColormapState();
}

void CSelectable::SetExtraTransformEnabled(bool enabled, bool includeSecondary)
{
    ForEach(GetDrawables(includeSecondary), &IDrawable::SetExtraTransformEnabled, enabled);
}

void CSelectable::SetExtraTransform(const STransformMatrix &transform, bool includeSecondary)
{
    for (IDrawable *drawable : GetDrawables(includeSecondary))
        drawable->SetExtraTransform(transform);
}

// The colormap is reached through the first drawable; null when there is none, so the result must
// be tested.
CAnnotationColormap *CSelectable::GetAnnotationColormap() const
{
    IDrawable *first = FirstDrawable();
    return first ? first->GetAnnotationColormap() : nullptr;
}

// Each variable is listed once, in the order it first appears: 3, 5, 3 gives 3, 5. A drawable's -1
// is listed like any other id, so callers wanting real variables must drop it.
QVector<qint64> CSelectable::GetScalarVariables() const
{
    QVector<qint64> variables;
    for (const IDrawable *drawable : GetDrawables(false)) {
        if (!variables.contains(drawable->GetScalarVariable()))
            variables.append(drawable->GetScalarVariable());
    }
    return variables;
}

std::pair<double, double> CSelectable::GetValueRange(bool &valid) const
{
    std::pair<double, double> range{0.0, 0.0};
    valid = false;
    for (const IDrawable *drawable : GetDrawables(false)) {
        const std::pair<double, double> raw = drawable->GetValueRangeRaw();
        // An inverted range stands for a drawable without values and must not take part in the
        // merge.
        if (raw.first > raw.second)
            continue;
        // The first usable range replaces the initial 0, 0 instead of being merged with it;
        // otherwise a single range of 2 to 5 would come out as 0 to 5. Ranges (2, 5), (1, 0) and
        // (-1, 3) give (-1, 5). If valid stays false, the returned 0, 0 means nothing.
        range = valid ? std::make_pair(std::min(range.first, raw.first), std::max(range.second, raw.second)) : raw;
        valid = true;
    }
    return range;
}

DVector3D CSelectable::GetMinimum(double &value) const
{
    // Starting at DBL_MAX lets the first ordinary value win. With no drawables, value stays
    // DBL_MAX and the point is merely a default one, so callers should look at value before using
    // the point.
    value = DBL_MAX;
    DVector3D point;
    for (const IDrawable *drawable : GetDrawables(false)) {
        double v = 0.0;
        const DVector3D p = drawable->GetMinimum(v);
        // The strict comparison keeps the earlier drawable's point when two share the same
        // minimum, and a NaN never gets in because it compares false.
        if (v < value) {
            value = v;
            point = p;
        }
    }
    return point;
}

DVector3D CSelectable::GetMaximum(double &value) const
{
    // The search starts at -DBL_MAX, the lowest finite double. DBL_MIN would not do, as it is the
    // smallest positive normal number and would hide maxima that are negative.
    value = -DBL_MAX;
    DVector3D point;
    for (const IDrawable *drawable : GetDrawables(false)) {
        double v = 0.0;
        const DVector3D p = drawable->GetMaximum(v);
        if (v > value) {
            value = v;
            point = p;
        }
    }
    return point;
}

DVector3D CSelectable::GetBoundingBoxMin() const
{
    // The box starts inverted, so the first corner replaces it in every coordinate. If no visible
    // drawable has a corner, DBL_MAX stays in all three, and together with GetBoundingBoxMax this
    // gives a minimum above the maximum, which callers can recognise as empty.
    DVector3D box = DVector3D::Set(DBL_MAX, DBL_MAX, DBL_MAX);
    for (const IDrawable *drawable : GetDrawables(false)) {
        // Hidden drawables do not widen the box, and a null corner means the drawable has no box
        // to add.
        const DVector3D *corner = drawable->IsVisible() ? drawable->GetBoundingBoxMin() : nullptr;
        if (corner)
            box = DVector3D::Set(std::min(box.x, corner->x), std::min(box.y, corner->y), std::min(box.z, corner->z));
    }
    return box;
}

DVector3D CSelectable::GetBoundingBoxMax() const
{
    DVector3D box = DVector3D::Set(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    for (const IDrawable *drawable : GetDrawables(false)) {
        const DVector3D *corner = drawable->IsVisible() ? drawable->GetBoundingBoxMax() : nullptr;
        if (corner)
            box = DVector3D::Set(std::max(box.x, corner->x), std::max(box.y, corner->y), std::max(box.z, corner->z));
    }
    return box;
}

std::pair<double, double> CSelectable::GetColormapValueRange(bool local) const
{
    // Starts inverted so that the first range replaces it: (0, 4) and then (-2, 1) give (-2, 4).
    // When no drawable qualifies the inverted pair is returned, and unlike GetValueRange there is
    // no flag to say so.
    std::pair<double, double> range{DBL_MAX, -DBL_MAX};
    for (IDrawable *drawable : GetDrawables(false)) {
        if (!drawable->IsVisible() || drawable->GetScalarVariable() == -1)
            continue;
        // In local mode the range comes from the selectable that owns the drawable, which need not
        // be this one. If the owner is not a CSelectable the cast gives null and the drawable's
        // own value range is used; otherwise the range is the one set on its colormap.
        const auto *owner = local ? dynamic_cast<const CSelectable *>(drawable->GetSelectable()) : nullptr;
        const std::pair<double, double> r = !local ? drawable->GetColormapRange()
                                            : owner  ? owner->GetDrawableValueRange(*drawable)
                                                     : drawable->GetValueRange();
        range = {std::min(range.first, r.first), std::max(range.second, r.second)};
    }
    return range;
}

std::pair<double, double> CSelectable::GetDrawableValueRange(IDrawable &drawable) const
{
    return drawable.GetValueRange();
}

// Carries this selectable's settings to the target's own drawables, leaving secondary ones out.
// Most values are the first drawable's, so a mixed selection becomes uniform on the target.
// Threshold settings, contour drawing, holes and the extra transform are not copied.
void CSelectable::CopyDisplaySettingsTo(CSelectable &target) const
{
    target.SetVisible(IsVisible(false), false);
    const int type = GetDisplayType();
    target.SetDisplayType(type, false);
    // -2 is the mixed marker, not a variable id. Writing it would set a meaningless variable, so
    // the target keeps its own: with drawables showing 3 and 5 nothing is set here.
    if (GetScalarVariable() != -2)
        target.SetScalarVariable(GetScalarVariable(), false);
    // Vector settings go along only when the first drawable's display type is 6; for other types
    // the target's vector settings stay as they were.
    if (type == 6) {
        if (GetVectorVariable() != -2)
            target.SetVectorVariable(GetVectorVariable(), false);
        target.SetVectorHeadScale(GetVectorHeadScale(), false);
        target.SetVectorBodyScale(GetVectorBodyScale(), false);
        target.SetVectorPlane(GetVectorPlane(), false);
        target.SetVectorSkip(GetVectorSkip(), false);
    }
    target.SetColormapSettings(GetColormapSettings(), false);
    target.SetWireframeColor(GetWireframeColor(), false);
    target.SetShadeColor(GetShadeColor(), false);
    target.SetGeometricColor(GetGeometricColor(), false);
    target.SetLineThickness(GetLineThickness(), false);
    // As with -2 for variables, -1 marks differing contour counts and must not be written as a
    // count.
    if (GetContourCount() != -1)
        target.SetContourCount(GetContourCount(), false);
    // Adding 0.5 before floor rounds to the nearest percent. A plain cast would lose one where the
    // fraction is not exact: 0.29 * 100.0 is slightly below 29 and would give 28. Without
    // drawables the target's alpha is left alone.
    if (const IDrawable *first = FirstDrawable())
        target.SetAlphaPercent(int(std::floor(first->GetAlphaValue() * 100.0 + 0.5)), false);
}

void CSelectable::ApplyDisplaySettingsToAll()
{
    // The kin are looked up by this selectable's view, simulation and mask.
    const QVector<ISelectable *> kin =
        CSelectableManager::Instance()->GetSelectablesByMask(GetViewId(), GetSimulationId(), GetMask(), false);
    for (ISelectable *other : kin) {
        auto *target = dynamic_cast<CSelectable *>(other);
        // The result may contain this selectable and other kinds of ISelectable; both are passed
        // over.
        if (target && target != this)
            CopyDisplaySettingsTo(*target);
    }
    // One redraw after the loop covers every target, instead of one per copy. The simulation may
    // not be found, and then the settings are changed without a redraw.
    if (ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(GetSimulationId()))
        simulation->RedrawAllViews();
}

QByteArray CSelectable::SaveDisplaySettings() const
{
    QByteArray record;
    QDataStream out(&record, QIODevice::WriteOnly);
    // The cast fixes the count at 64 bits whatever type size() has, which is what
    // ReadDrawableRecords reads back. Changing the width or the order here makes saved records
    // unreadable.
    out << qint64(m_Drawables.size());
    for (const IDrawable *drawable : m_Drawables)
        out << drawable->SaveDisplaySettings();
    return record;
}

// The present settings are saved first: they show whether there is anything to do, and they are
// what a failed load goes back to.
bool CSelectable::LoadDisplaySettings(const QByteArray &record, double version)
{
    return LoadDisplaySettingsOver(record, version, SaveDisplaySettings());
}

// Applies a record to all drawables or reports failure after undoing what it had applied. The
// shown argument must describe the settings now in place, since it is used both for the comparison
// and for the way back.
bool CSelectable::LoadDisplaySettingsOver(const QByteArray &record, double version, const QByteArray &shown)
{
    // Equal bytes mean the record is already on display, so no drawable is touched.
    if (record == shown)
        return true;
    QVector<QByteArray> parts;
    // The whole record is split before the first drawable is changed, so a damaged or mismatched
    // one is refused with nothing to undo.
    if (!ReadDrawableRecords(record, m_Drawables.size(), parts))
        return false;
    // The drawables' records to go back to: those of the save just made,
    // unless it holds more than they (a subclass's save).
    QVector<QByteArray> before;
    if (!ReadDrawableRecords(shown, m_Drawables.size(), before)) {
        // The refused read may have appended some parts already. Left in place, they would shift
        // the fresh ones and hand drawables the wrong records on the way back.
        before.clear();
        // The qualified call bypasses any override and yields the plain list of drawables that
        // ReadDrawableRecords accepts. Should that fail too, loading stops here, before any
        // change, because there would be no way back.
        if (!ReadDrawableRecords(CSelectable::SaveDisplaySettings(), m_Drawables.size(), before))
            return false;
    }
    for (int n = 0; n < m_Drawables.size(); ++n) {
        if (m_Drawables[n]->LoadDisplaySettings(parts[n], version))
            continue;
        // Failure at drawable 2 puts 0 and 1 back, and failure at 0 has nothing to undo. Drawable
        // n is not included, so its loader is relied on to leave it unchanged when it returns
        // false.
        for (int undo = 0; undo < n; ++undo)
            m_Drawables[undo]->LoadDisplaySettings(before[undo], version);
        return false;
    }
    return true;
}

QJsonArray CSelectable::WriteDrawablesJson() const
{
    QJsonArray drawables;
    // The array holds one entry per drawable in list order and no identifier is added here;
    // ReadDrawablesJson pairs entries and drawables by that position.
    for (const IDrawable *drawable : m_Drawables)
        drawables.append(drawable->DisplaySettingsToJson());
    return drawables;
}

bool CSelectable::ReadDrawablesJson(const QJsonArray &drawables, double version)
{
    // A different number of entries cannot be paired by position, so it is refused before anything
    // changes.
    if (drawables.size() != m_Drawables.size())
        return false;
    // The way back is kept as binary records, not JSON, so undoing goes through
    // LoadDisplaySettings. They must be taken before the loop below starts changing drawables.
    QVector<QByteArray> before;
    for (const IDrawable *drawable : m_Drawables)
        before.append(drawable->SaveDisplaySettings());
    for (int n = 0; n < m_Drawables.size(); ++n) {
        // An entry that is not a JSON object reaches the drawable as an empty one, because
        // toObject() then returns an empty object; the drawable decides whether to accept it.
        if (m_Drawables[n]->DisplaySettingsFromJson(drawables.at(n).toObject(), version))
            continue;
        // The same rollback as in LoadDisplaySettingsOver: the drawables before the failed one get
        // their earlier records back, so the caller does not end up with half of the array
        // applied.
        for (int undo = 0; undo < n; ++undo)
            m_Drawables[undo]->LoadDisplaySettings(before[undo], version);
        return false;
    }
    return true;
}
