/*
 * Shows the vector settings of the selected objects and writes each change straight back to them.
 * LoadSelection collects the targets and fills the widgets under m_bLoading, so that filling does
 * not count as editing. After that a widget's change signal runs its slot, which hands a small
 * setter to ApplyToTargets for the whole target list and one redraw. The targets are plain
 * pointers, so the list must drop an object as soon as its deletion is signalled.
 */
#include "gui/dialogs/CVectorDialog.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>

namespace
{
// Free functions have no tr() of their own, so the class name is passed as the translation
// context.
QString Tr(const char *text)
{
    return QCoreApplication::translate("CVectorDialog", text);
}

// Both -1 and 999999 count as "no value"; -1 is also what LoadSelection starts its searches from.
bool IsSet(double value)
{
    return value != -1.0 && value != 999999.0;
}

QDoubleSpinBox *ScaleBox(QWidget *parent, const char *name)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setDecimals(3);
    box->setRange(0.0, 30.0);
    box->setSingleStep(0.1);
    box->setValue(1.0);
    return box;
}

QLabel *Label(QWidget *parent, const char *name, const char *text)
{
    auto *label = new QLabel(Tr(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

CVectorDialog::CVectorDialog(QWidget *parent) : QDialog(parent)
{
    SetupUi();
    // Wired by hand, since this slot's name does not follow the on_object_signal pattern that
    // connectSlotsByName looks for.
    connect(CSelectableManager::Instance(), &CSelectableManager::SignalSelectableDeleted, this,
            &CVectorDialog::SlotSelectableDeleted);
    // Must follow SetupUi, which creates and names the widgets. The initial values set there
    // therefore reach no slot.
    QMetaObject::connectSlotsByName(this);
}

void CVectorDialog::SetupUi()
{
    setObjectName(QStringLiteral("CVectorDialog"));
    setWindowTitle(Tr("Vector Dialog"));
    setWindowIcon(QIcon(QStringLiteral(":/Icons/vector.png")));
    resize(376, 331);
    setModal(true);
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_3"));
    auto *fields = new QGridLayout();
    fields->setObjectName(QStringLiteral("gridLayout"));
    m_pBodyScaleE = ScaleBox(this, "m_pBodyScaleE");
    m_pHeadScaleE = ScaleBox(this, "m_pHeadScaleE");
    m_pSkipE = new QSpinBox(this);
    m_pSkipE->setObjectName(QStringLiteral("m_pSkipE"));
    m_pSkipE->setRange(0, 10000);
    // Shown in place of the number at the minimum, so a skip of 0 reads "None".
    m_pSkipE->setSpecialValueText(Tr("None"));
    m_pProjectPlaneCB = new QComboBox(this);
    m_pProjectPlaneCB->setObjectName(QStringLiteral("m_pProjectPlaneCB"));
    // The item order is the stored value: the index goes to SetVectorPlane as it is, and
    // LoadSelection uses the plane as an index. Reordering the items would change what existing
    // values mean.
    m_pProjectPlaneCB->addItems({Tr("None"), Tr("XY"), Tr("XZ"), Tr("YZ"), Tr("Surface")});
    fields->addWidget(Label(this, "m_pBodyScaleT", "Body Scale"), 0, 0);
    fields->addWidget(m_pBodyScaleE, 0, 1, 1, 2);
    fields->addWidget(Label(this, "m_pHeadScaleT", "Head Scale"), 1, 0);
    fields->addWidget(m_pHeadScaleE, 1, 1, 1, 2);
    fields->addWidget(Label(this, "m_pSkipT", "Skip"), 3, 0);
    fields->addWidget(m_pSkipE, 3, 1, 1, 2);
    fields->addWidget(Label(this, "m_pProjectPlaneT", "Project Plane"), 4, 0);
    fields->addWidget(m_pProjectPlaneCB, 4, 1, 1, 2);
    outer->addLayout(fields, 1, 0);
    outer->addItem(new QSpacerItem(20, 151, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    auto *buttons = new QGridLayout();
    buttons->setObjectName(QStringLiteral("gridLayout_2"));
    buttons->addItem(new QSpacerItem(28, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    m_pCancelB = new QPushButton(Tr("Cancel"), this);
    m_pCancelB->setObjectName(QStringLiteral("m_pCancelB"));
    m_pOKB = new QPushButton(Tr("OK"), this);
    m_pOKB->setObjectName(QStringLiteral("m_pOKB"));
    m_pOKB->setDefault(true);
    m_pOKB->setFocusPolicy(Qt::StrongFocus);
    buttons->addWidget(m_pCancelB, 0, 1);
    buttons->addWidget(m_pOKB, 0, 2);
    outer->addLayout(buttons, 3, 0);
    setTabOrder(m_pBodyScaleE, m_pHeadScaleE);
    setTabOrder(m_pHeadScaleE, m_pSkipE);
    setTabOrder(m_pSkipE, m_pProjectPlaneCB);
    setTabOrder(m_pProjectPlaneCB, m_pCancelB);
    setTabOrder(m_pCancelB, m_pOKB);
}

void CVectorDialog::LoadSelection(qint64 viewId, qint64 simulationId)
{
    // An unknown simulation leaves the earlier targets and the shown values untouched.
    if (!CSimulationManager::Instance()->FindSimulation(simulationId))
        return;
    m_Targets = CSelectableManager::Instance()->GetSelectedSelectables(viewId, simulationId, -1);
    // setValue and setCurrentIndex emit change signals; without the flag, filling the form would
    // write the first object's values to the whole selection.
    m_bLoading = true;
    double head = -1.0, body = -1.0, plane = -1.0, skip = -1.0;
    // Each setting is searched on its own, so the four shown values can come from different
    // objects. Head scales of 999999, 2.5 and 4 show 2.5: the first is not set, and once 2.5 is
    // found it is kept.
    for (ISelectable *target : m_Targets) {
        const auto *s = dynamic_cast<const CSelectable *>(target);
        if (!s)
            continue;
        head = IsSet(head) ? head : s->GetVectorHeadScale();
        body = IsSet(body) ? body : s->GetVectorBodyScale();
        plane = IsSet(plane) ? plane : double(s->GetVectorPlane());
        skip = IsSet(skip) ? skip : double(s->GetVectorSkip());
    }
    // Settings that no target has set fall back to scale 1, plane index 0 and skip 0.
    m_pHeadScaleE->setValue(IsSet(head) ? head : 1.0);
    m_pBodyScaleE->setValue(IsSet(body) ? body : 1.0);
    m_pProjectPlaneCB->setCurrentIndex(IsSet(plane) ? int(plane) : 0);
    m_pSkipE->setValue(IsSet(skip) ? int(skip) : 0);
    m_bLoading = false;
}

// Targets that are not a CSelectable are passed over. The views are redrawn once after the loop,
// not once per object.
template <class Apply>
void CVectorDialog::ApplyToTargets(Apply apply)
{
    if (m_bLoading)
        return;
    for (ISelectable *target : m_Targets) {
        if (auto *s = dynamic_cast<CSelectable *>(target))
            apply(*s);
    }
    CWidgetManager::Instance()->UpdateViews(-1, true, false);
}

void CVectorDialog::SlotSelectableDeleted(ISelectable *selectable)
{
    // Otherwise the next edit would call through a dangling pointer.
    m_Targets.removeAll(selectable);
}

void CVectorDialog::on_m_pBodyScaleE_valueChanged(double scale)
{
    ApplyToTargets([scale](CSelectable &s) { s.SetVectorBodyScale(scale, false); });
}

void CVectorDialog::on_m_pHeadScaleE_valueChanged(double scale)
{
    ApplyToTargets([scale](CSelectable &s) { s.SetVectorHeadScale(scale, false); });
}

void CVectorDialog::on_m_pProjectPlaneCB_currentIndexChanged(int plane)
{
    ApplyToTargets([plane](CSelectable &s) { s.SetVectorPlane(plane, false); });
}

void CVectorDialog::on_m_pSkipE_valueChanged(int skip)
{
    ApplyToTargets([skip](CSelectable &s) { s.SetVectorSkip(skip, false); });
}

void CVectorDialog::on_m_pOKB_clicked()
{
    accept();
}

void CVectorDialog::on_m_pCancelB_clicked()
{
    reject();
}
