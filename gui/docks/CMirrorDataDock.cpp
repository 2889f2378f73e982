/*
 * Turns a plane chosen in a combo box into a mirror transform, which CTransformDock previews and
 * applies. The combo index is the only input: BuildTransform, ReadInputs and WriteInputs all use
 * it directly.
 */
#include "gui/docks/CMirrorDataDock.h"

#include "gui/docks/CommonDocks.h"

#include <QComboBox>
#include <QDataStream>
#include <QGridLayout>
#include <QLabel>

namespace
{
const SCommonDockInstallation kInstallation(CommonDock_e::Mirror, [](QWidget *window) -> CDockWidget * {
    return new CMirrorDataDock(window);
});
} // namespace

CMirrorDataDock::CMirrorDataDock(QWidget *parent) : CTransformDock(parent, 2)
{
    QGridLayout *grid = CreateForm(tr("Mirror Items"), QSize(313, 531));
    setMinimumSize(255, 114);
    auto *label = new QLabel(tr("Mirror Plane"), grid->parentWidget());
    label->setObjectName("label");
    m_pMirrorPlaneCB = new QComboBox(grid->parentWidget());
    m_pMirrorPlaneCB->setObjectName("m_pMirrorPlaneCB");
    m_pMirrorPlaneCB->addItems({tr("X Plane"), tr("Y Plane"), tr("Z Plane")});
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_pMirrorPlaneCB, 0, 1);
    AddButtonRow(grid, 1, 2);
    connect(m_pMirrorPlaneCB, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        if (!m_bUpdating)
            UpdatePreview(true);
    });
}

// Passes the index on as it is, so the entries must stay in the order X, Y, Z. Any plane gives a
// transform, hence the constant true.
bool CMirrorDataDock::BuildTransform(STransformMatrix &transform) const
{
    transform.PreMirror(m_pMirrorPlaneCB->currentIndex());
    return true;
}

void CMirrorDataDock::ResetOwnInputs()
{
    m_pMirrorPlaneCB->setCurrentIndex(1);
}

// A failed read or a plane outside 0 to 2 leaves the current choice.
void CMirrorDataDock::ReadInputs(QDataStream &in)
{
    qint64 plane = 1;
    in >> plane;
    if (in.status() == QDataStream::Ok && plane >= 0 && plane < 3)
        m_pMirrorPlaneCB->setCurrentIndex(int(plane));
}

void CMirrorDataDock::WriteInputs(QDataStream &out) const
{
    out << qint64(m_pMirrorPlaneCB->currentIndex());
}

// Without a simulation the dock stays open and saves nothing.
void CMirrorDataDock::ApplyAndClose()
{
    UpdatePreview(false);
    if (!FindEditedSimulation())
        return;
    STransformMatrix transform;
    BuildTransform(transform);
    Apply(transform);
    SaveInputs();
    Close();
}
