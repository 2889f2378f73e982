/*
 * Builds the form and keeps it in step with the simulation manager. An extension travels as one
 * DVector3D: x is the kind, y the index of the plane or axis, z the offset or the copy count. The
 * mirror and rotate settings are remembered separately, so switching the kind back and forth loses
 * neither. Each edit slot updates its remembered vector and calls Apply, which sends the one the
 * kind box selects. LoadState has to run first, because it sets the target ids and lifts the
 * loading flag.
 */
#include "gui/dialogs/CDisplayExtensionDialog.h"

#include "core/simulation/CSimulationManager.h"
#include "gui/widgets/CLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStackedWidget>

namespace
{
// Puts the label in column 0 of the row; the callers place the matching editor in column 1.
QLabel *AddLabel(QWidget *parent, QGridLayout *layout, const char *name, const QString &text, int row)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    layout->addWidget(label, row, 0);
    return label;
}
} // namespace

CDisplayExtensionDialog::CDisplayExtensionDialog(QWidget *parent) : QDialog(parent)
{
    SetupUi();
    // Connects by object name, so it must follow SetupUi, and the names set there must stay equal
    // to the middle part of the on_..._ slots. Signals raised while the boxes are being filled
    // reach no slot yet.
    QMetaObject::connectSlotsByName(this);
}

void CDisplayExtensionDialog::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName("CDisplayExtensionDialog");
    resize(360, 230);
    setWindowIcon(QIcon(":/Icons/monitor.png"));
    setWindowTitle(tr("Simulation Display Extension"));
    auto *outer = new QGridLayout(this);

    auto *top = new QGridLayout();
    AddLabel(this, top, "label", tr("Display Extension"), 0);
    m_pExtensionCB = new QComboBox(this);
    m_pExtensionCB->setObjectName("m_pExtensionCB");
    // The position in this list is the kind stored in x: 0 none, 1 mirror, 2 rotate. Reordering
    // the entries would change the meaning of stored extensions.
    m_pExtensionCB->addItems({tr("None"), tr("Mirror"), tr("Rotate")});
    top->addWidget(m_pExtensionCB, 0, 1);
    outer->addLayout(top, 0, 0);

    m_pStackWidget = new QStackedWidget(this);
    m_pStackWidget->setObjectName("m_pStackWidget");
    // Created without a parent; the stacked widget takes ownership when the page is added. The
    // mirror page must be added before the rotate page, because ShowPage counts on that order.
    m_pMirrorPage = new QWidget();
    m_pMirrorPage->setObjectName("m_pMirrorPage");
    auto *mirror = new QGridLayout(m_pMirrorPage);
    AddLabel(m_pMirrorPage, mirror, "label_3", tr("Mirror Plane"), 0);
    m_pMirrorPlaneCB = new QComboBox(m_pMirrorPage);
    m_pMirrorPlaneCB->setObjectName("m_pMirrorPlaneCB");
    m_pMirrorPlaneCB->addItems({tr("X Plane"), tr("Y Plane"), tr("Z Plane")});
    mirror->addWidget(m_pMirrorPlaneCB, 0, 1);
    AddLabel(m_pMirrorPage, mirror, "label_2", tr("Plane Offset"), 1);
    m_pMirrorPlaneE = new CLineEdit(m_pMirrorPage, 2);
    m_pMirrorPlaneE->setObjectName("m_pMirrorPlaneE");
    m_pMirrorPlaneE->setText("0");
    m_pMirrorPlaneE->setPlaceholderText("0");
    m_pMirrorPlaneE->setClearButtonEnabled(true);
    mirror->addWidget(m_pMirrorPlaneE, 1, 1);
    mirror->setColumnStretch(0, 1);
    mirror->setColumnStretch(1, 1);
    m_pStackWidget->addWidget(m_pMirrorPage);

    m_pRotatePage = new QWidget();
    m_pRotatePage->setObjectName("m_pRotatePage");
    auto *rotate = new QGridLayout(m_pRotatePage);
    AddLabel(m_pRotatePage, rotate, "label_4", tr("Rotation Axis"), 0);
    m_pAxisCB = new QComboBox(m_pRotatePage);
    m_pAxisCB->setObjectName("m_pAxisCB");
    m_pAxisCB->addItems({tr("X"), tr("Y"), tr("Z")});
    rotate->addWidget(m_pAxisCB, 0, 1);
    AddLabel(m_pRotatePage, rotate, "label_5", tr("Rotation Count"), 1);
    m_pAxisE = new QSpinBox(m_pRotatePage);
    m_pAxisE->setObjectName("m_pAxisE");
    // The spin box clamps to this range, so a stored count of 1 would load as 2.
    m_pAxisE->setRange(2, 1000);
    rotate->addWidget(m_pAxisE, 1, 1);
    rotate->setColumnStretch(0, 1);
    rotate->setColumnStretch(1, 1);
    m_pStackWidget->addWidget(m_pRotatePage);
    m_pStackWidget->setCurrentIndex(0);
    outer->addWidget(m_pStackWidget, 1, 0);

    outer->addItem(new QSpacerItem(20, 57, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
    auto *bottom = new QGridLayout();
    bottom->addItem(new QSpacerItem(235, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    m_pCloseB = new QPushButton(tr("Close"), this);
    m_pCloseB->setObjectName("m_pCloseB");
    bottom->addWidget(m_pCloseB, 0, 1);
    outer->addLayout(bottom, 3, 0);
}

void CDisplayExtensionDialog::ShowPage(int kind)
{
    // Kind 0 has no page and hides the stack. Kind 1 shows page 0 and kind 2 shows page 1.
    m_pStackWidget->setVisible(kind > 0);
    if (kind > 0)
        m_pStackWidget->setCurrentIndex(kind - 1);
}

void CDisplayExtensionDialog::LoadState(qint64 viewId, qint64 simulationId)
{
    m_nViewId = viewId;
    m_nSimulationId = simulationId;
    const DVector3D extension = CSimulationManager::Instance()->GetDisplayExtension(viewId, simulationId);
    // Setting the widgets below fires the change slots. The flag makes their Apply calls return,
    // so a half-filled form is not sent back over the stored extension.
    m_bLoading = true;
    const int kind = int(extension.x);
    m_pExtensionCB->setCurrentIndex(kind);
    ShowPage(kind);
    if (kind == 1) {
        m_pMirrorPlaneCB->setCurrentIndex(int(extension.y));
        m_pMirrorPlaneE->setText(QString::number(extension.z, 'g', 6));
    } else if (kind == 2) {
        m_pAxisCB->setCurrentIndex(int(extension.y));
        m_pAxisE->setValue(int(extension.z));
    }
    bool ok = false;
    // Both choices are rebuilt from the widgets, because the slots run only on a real change. On a
    // fresh form a stored (1, 2, 0.5) gives the mirror choice (1, 2, 0.5) and the rotate choice
    // (2, 0, 2).
    const double offset = m_pMirrorPlaneE->text().toDouble(&ok);
    m_MirrorChoice = DVector3D{1.0, double(m_pMirrorPlaneCB->currentIndex()), ok ? offset : 0.0};
    m_RotateChoice = DVector3D{2.0, double(m_pAxisCB->currentIndex()), double(m_pAxisE->value())};
    m_bLoading = false;
}

void CDisplayExtensionDialog::Apply()
{
    // Also true from construction until the first LoadState ends, so nothing is sent for the
    // initial ids of -1.
    if (m_bLoading)
        return;
    const int index = m_pExtensionCB->currentIndex();
    DVector3D extension{double(index), 0.0, 0.0};
    if (index == 1)
        extension = m_MirrorChoice;
    else if (index == 2)
        extension = m_RotateChoice;
    CSimulationManager::Instance()->SetDisplayExtension(m_nViewId, m_nSimulationId, extension);
}

void CDisplayExtensionDialog::on_m_pExtensionCB_currentIndexChanged(int index)
{
    ShowPage(index);
    Apply();
}

void CDisplayExtensionDialog::on_m_pMirrorPlaneCB_currentIndexChanged(int index)
{
    m_MirrorChoice.y = index;
    Apply();
}

void CDisplayExtensionDialog::on_m_pMirrorPlaneE_textChanged(const QString &text)
{
    bool ok = false;
    const double offset = text.toDouble(&ok);
    // Text that is not yet a number, such as a lone "-", is neither stored nor sent, and the last
    // good offset stays in force. An empty field counts as 0.
    if (!text.isEmpty() && !ok)
        return;
    m_MirrorChoice.z = text.isEmpty() ? 0.0 : offset;
    Apply();
}

void CDisplayExtensionDialog::on_m_pAxisCB_currentIndexChanged(int index)
{
    m_RotateChoice.y = index;
    Apply();
}

void CDisplayExtensionDialog::on_m_pAxisE_valueChanged(int value)
{
    m_RotateChoice.z = value;
    Apply();
}

void CDisplayExtensionDialog::on_m_pCloseB_clicked()
{
    accept();
}
