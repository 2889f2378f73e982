/*
 * Shows the two corners of a box region in six text fields and stores them back. Typed and picked
 * values meet in ApplyBox, which reads all six fields, so one edit stores both corners together.
 * The dock's own writes to the fields happen under a guard, during which ApplyBox returns at once.
 * An empty field and CPhantom::kNotSet stand for each other in both directions.
 */
#include "modules/frisa/docks/phantoms/CRegionDataDock.h"

#include "ui_CRegionDataDock.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/model/phantoms/CRegionPhantom.h"

namespace
{
const SFrisaDockInstallation kInstallation(FrisaDock_e::Region,
                                           []() -> CDockWidget * { return new CRegionDataDock(); });

// 1234.5678 becomes "1234.57". CornerFromFields compares against this same text to spot untouched
// fields, so a change of format here must serve both uses.
QString ComponentText(double value)
{
    return value == CPhantom::kNotSet ? QString() : QString::number(value, 'g', 6);
}
} // namespace

CRegionDataDock::CRegionDataDock(QWidget *parent) : CPhantomDataDock(kShapeKind, parent), m_pUi(new Ui::CRegionDataDock)
{
    m_pUi->setupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    m_pUi->m_pToolBox->layout()->setSpacing(2);
    BindForm();
}

// Defined here, where the Ui class is complete, because the unique_ptr in the header needs the
// full type to delete it.
CRegionDataDock::~CRegionDataDock() = default;

QVector<QLineEdit *> CRegionDataDock::CornerEdits(int corner) const
{
    if (corner == 0)
        return {m_pUi->m_pXminE, m_pUi->m_pYminE, m_pUi->m_pZminE};
    return {m_pUi->m_pXmaxE, m_pUi->m_pYmaxE, m_pUi->m_pZmaxE};
}

void CRegionDataDock::FillGeometry(const CPhantom &phantom)
{
    const auto *region = dynamic_cast<const CRegionPhantom *>(&phantom);
    // A phantom of another type leaves the fields as they are.
    if (!region)
        return;
    CGuardScope guard(*this);
    for (int corner : {0, 1}) {
        const DVector3D point = corner == 0 ? region->GetStart() : region->GetEnd();
        const QVector<QLineEdit *> edits = CornerEdits(corner);
        edits[0]->setText(ComponentText(point.x));
        edits[1]->setText(ComponentText(point.y));
        edits[2]->setText(ComponentText(point.z));
    }
}

void CRegionDataDock::ResetGeometry()
{
    CGuardScope guard(*this);
    for (int corner : {0, 1}) {
        for (QLineEdit *edit : CornerEdits(corner))
            edit->clear();
    }
}

void CRegionDataDock::SetGeometryEnabled(bool enabled)
{
    // The pick buttons stay enabled.
    for (QWidget *widget : {m_pUi->m_pXT, m_pUi->m_pYT, m_pUi->m_pZT, m_pUi->m_pStartT, m_pUi->m_pEndT})
        widget->setEnabled(enabled);
    for (int corner : {0, 1}) {
        for (QLineEdit *edit : CornerEdits(corner))
            edit->setEnabled(enabled);
    }
}

void CRegionDataDock::ApplyPickedPoint(qint64 target, const DVector3D &point)
{
    {
        // The guard must be gone before ApplyBox runs, or ApplyBox would return without storing
        // the point. That is why it has a block of its own.
        CGuardScope guard(*this);
        const QVector<QLineEdit *> edits = CornerEdits(target == 0 ? 0 : 1);
        edits[0]->setText(QString::number(point.x, 'g', 6));
        edits[1]->setText(QString::number(point.y, 'g', 6));
        edits[2]->setText(QString::number(point.z, 'g', 6));
    }
    ApplyBox();
}

// Works on its own copy of the stored corner. With x stored as 0.1234567 the field shows
// "0.123457": that text keeps the full value, "2" replaces it, an empty field sets kNotSet, and
// "abc" changes nothing.
DVector3D CRegionDataDock::CornerFromFields(int corner, DVector3D stored) const
{
    const QVector<QLineEdit *> edits = CornerEdits(corner);
    double *components[] = {&stored.x, &stored.y, &stored.z};
    for (int n = 0; n < 3; ++n) {
        const QString text = edits[n]->text().trimmed();
        // A field left as shown keeps the stored component, not its six digits.
        if (text == ComponentText(*components[n]))
            continue;
        if (text.isEmpty()) {
            *components[n] = CPhantom::kNotSet;
            continue;
        }
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (ok)
            *components[n] = value;
    }
    return stored;
}

void CRegionDataDock::ApplyBox()
{
    if (IsGuarded())
        return;
    CancelPick();
    ISimulation *simulation = CurrentSimulation();
    auto *region = dynamic_cast<CRegionPhantom *>(CurrentPhantom());
    if (!simulation || !region)
        return;
    // Both corners are worked out before the bracket opens, so the edit holds just the two stores.
    const DVector3D start = CornerFromFields(0, region->GetStart());
    const DVector3D end = CornerFromFields(1, region->GetEnd());
    {
        CEditBracket bracket(*simulation);
        region->SetStart(start);
        region->SetEnd(end);
    }
    simulation->RedrawAllViews();
}
