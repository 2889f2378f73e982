/*
 * Edits one angle preference in a small modal form built in code. The preference holds radians and
 * the field degrees, so the constructor converts one way and OK the other. Cancel closes without
 * writing.
 */
#include "gui/dialogs/CAngleLimitDialog.h"

#include "core/preferences/CPreferences.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace
{
constexpr double kPi = 3.141592653589793;
} // namespace

CAngleLimitDialog::CAngleLimitDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName("CAngleLimitDialog");
    resize(320, 151);
    setWindowTitle("Angle Limit");
    setWindowIcon(QIcon(":/Icons/angle.png"));
    setModal(true);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName("gridLayout");
    m_pAngleT = new QLabel("Angle Limit [deg] ", this);
    m_pAngleT->setObjectName("m_pAngleT");
    m_pAngleE = new QDoubleSpinBox(this);
    m_pAngleE->setObjectName("m_pAngleE");
    m_pAngleE->setRange(0.0, 360.0);
    m_pAngleE->setDecimals(2);
    m_pAngleE->setSingleStep(1.0);
    // Stepping up past 360 comes round to 0, and down past 0 to 360.
    m_pAngleE->setWrapping(true);
    m_pAngleE->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_pAngleE->setToolTip("Adjacent Selection Angle Limit");
    m_pAngleE->setStatusTip("Defines the angle limit between adjacent faces selection");
    m_pCancelB = new QPushButton("Cancel", this);
    m_pCancelB->setObjectName("m_pCancelB");
    m_pApplyB = new QPushButton("OK", this);
    m_pApplyB->setObjectName("m_pApplyB");
    m_pApplyB->setDefault(true);
    gridLayout->addWidget(m_pAngleT, 0, 0);
    gridLayout->addWidget(m_pAngleE, 0, 1, 1, 2);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    gridLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 0);
    gridLayout->addWidget(m_pCancelB, 2, 1);
    gridLayout->addWidget(m_pApplyB, 2, 2);
    // Finds the on_..._clicked slots by the object names set above, so it has to run after the
    // buttons exist, and a renamed button loses its slot.
    QMetaObject::connectSlotsByName(this);

    const SPreferenceKey<double> &key = PreferenceKey::AngleLimit;
    // The field rounds to two decimals: 0.5236 rad shows as 30.00.
    m_pAngleE->setValue(CPreferences::Instance().Get(key) * 180.0 / kPi);
}

void CAngleLimitDialog::on_m_pApplyB_clicked()
{
    const SPreferenceKey<double> &key = PreferenceKey::AngleLimit;
    // Writes the rounded field value, so 90.00 is stored as about 1.5708.
    CPreferences::Instance().Set(key, m_pAngleE->value() * kPi / 180.0);
    accept();
}

void CAngleLimitDialog::on_m_pCancelB_clicked()
{
    reject();
}
