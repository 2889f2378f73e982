/*
 * Rotates items by an angle about an axis that runs from m_Start to m_End. In axis mode the end
 * point is derived as the start plus a unit vector; in two-point mode the user types or picks it.
 * Field edits and picked points update m_dAngle, m_Start and m_End and then refresh the preview,
 * and BuildTransform reads only these three members. m_bUpdating keeps text set by the dock from
 * being taken as an edit.
 */
#include "gui/docks/CRotateDataDock.h"

#include "gui/docks/CommonDocks.h"
#include "gui/widgets/CLineEdit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDataStream>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include <cmath>

namespace
{
const SCommonDockInstallation kInstallation(CommonDock_e::Rotate, [](QWidget *window) -> CDockWidget * {
    return new CRotateDataDock(window);
});

// An index outside 0 to 2, such as -1 from an empty combo box, gives the zero vector.
DVector3D UnitDirection(int index)
{
    return DVector3D{index == 0 ? 1.0 : 0.0, index == 1 ? 1.0 : 0.0, index == 2 ? 1.0 : 0.0};
}

double Radians(double degrees)
{
    return degrees * 3.141592653589793 / 180.0;
}

// The right-handed rotation by the angle about the unit axis; a zero axis
// gives x = y = z = 0.
DMatrix4x4 Rotation(double r, const DVector3D &axis)
{
    // Normalising makes the distance between the two points irrelevant: an axis of (0, 0, 5)
    // rotates just like (0, 0, 1).
    const double length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    const double x = length > 0.0 ? axis.x / length : 0.0;
    const double y = length > 0.0 ? axis.y / length : 0.0;
    const double z = length > 0.0 ? axis.z / length : 0.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    const double t = 1.0 - c;
    // Only the upper left 3x3 part is written. For 90 degrees about Z, c is 0 and s is 1, so At(0,
    // 1) is -1 and At(1, 0) is 1, which turns the X direction into Y.
    DMatrix4x4 m;
    m.At(0, 0) = t * x * x + c;
    m.At(0, 1) = t * x * y - s * z;
    m.At(0, 2) = t * x * z + s * y;
    m.At(1, 0) = t * x * y + s * z;
    m.At(1, 1) = t * y * y + c;
    m.At(1, 2) = t * y * z - s * x;
    m.At(2, 0) = t * x * z - s * y;
    m.At(2, 1) = t * y * z + s * x;
    m.At(2, 2) = t * z * z + c;
    return m;
}

// Returns a reference, so callers can write through it. Any axis other than 0 and 1 means z.
double &Component(DVector3D &v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}
} // namespace

CRotateDataDock::CRotateDataDock(QWidget *parent) : CTransformDock(parent, 1)
{
    QGridLayout *grid = CreateForm(tr("Rotate Items"), QSize(265, 485));
    setMinimumSize(265, 113);
    QWidget *contents = grid->parentWidget();
    auto *top = new QGridLayout;
    auto *angleLabel = new QLabel(tr("Rotate Angle [deg]"), contents);
    angleLabel->setObjectName("m_pRotateAngleT");
    m_pRotateAngleE = new CLineEdit(contents, 2);
    m_pRotateAngleE->setObjectName("m_pRotateAngleE");
    // Both radio buttons have the same parent, so Qt lets only one of them be checked at a time.
    m_pRotationAxisCB = new QRadioButton(tr("Rotation Axis"), contents);
    m_pRotationAxisCB->setObjectName("m_pRotationAxisCB");
    m_pRotationAxisCB->setChecked(true);
    m_pRotationAxisE = new QComboBox(contents);
    m_pRotationAxisE->setObjectName("m_pRotationAxisE");
    m_pRotationAxisE->addItems({tr("X Direction"), tr("Y Direction"), tr("Z Direction")});
    m_pPointRotationCB = new QRadioButton(tr("2 Point Rotation"), contents);
    m_pPointRotationCB->setObjectName("m_pPointRotationCB");
    top->addWidget(angleLabel, 0, 0);
    top->addWidget(m_pRotateAngleE, 0, 1);
    top->addWidget(m_pRotationAxisCB, 1, 0);
    top->addWidget(m_pRotationAxisE, 1, 1);
    top->addWidget(m_pPointRotationCB, 2, 0, 1, 2);
    grid->addLayout(top, 0, 0);
    auto *frame = new QFrame(contents);
    frame->setObjectName("m_pPointF");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *frameGrid = new QGridLayout(frame);
    frameGrid->setContentsMargins(0, 0, 0, 0);
    frameGrid->addWidget(CreatePointGroup(frame, true), 0, 0);
    frameGrid->addWidget(CreatePointGroup(frame, false), 1, 0);
    grid->addWidget(frame, 1, 0);
    AddButtonRow(grid, 2, 1);

    // Runs at each keystroke. Text that is not a number, such as a lone minus sign, leaves
    // m_dAngle at the last readable value.
    connect(m_pRotateAngleE, &QLineEdit::textChanged, this, [this](const QString &text) {
        bool ok = false;
        const double angle = text.toDouble(&ok);
        if (m_bUpdating || !ok)
            return;
        m_dAngle = angle;
        UpdatePreview(true);
    });
    // The clicked signal comes from the user and not from setChecked, so ResetOwnInputs and
    // ReadInputs have to set the enabled states themselves.
    connect(m_pRotationAxisCB, &QAbstractButton::clicked, this, [this] {
        if (m_bUpdating)
            return;
        // A pending pick could be for the end point, which the user can no longer set in this
        // mode.
        CancelPointRequest();
        m_pRotationAxisE->setEnabled(true);
        SetEndPointWidgetsEnabled(false);
        EndFromDirection();
        UpdatePreview(true);
    });
    connect(m_pPointRotationCB, &QAbstractButton::clicked, this, [this] {
        if (m_bUpdating)
            return;
        m_pRotationAxisE->setEnabled(false);
        SetEndPointWidgetsEnabled(true);
        // The two-point mode starts from the current direction, so the axis does not jump when the
        // mode changes.
        m_End = m_Start + UnitDirection(m_pRotationAxisE->currentIndex());
        ShowPoint(false);
        UpdatePreview(true);
    });
    connect(m_pRotationAxisE, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (m_bUpdating)
            return;
        m_End = m_Start + UnitDirection(index);
        ShowPoint(false);
        UpdatePreview(true);
    });
    // Needs the edits in m_pStartE and m_pEndE, so both CreatePointGroup calls must come earlier.
    for (int axis = 0; axis < 3; ++axis) {
        connect(m_pStartE[axis], &QLineEdit::textChanged, this,
                [this, axis](const QString &text) { ComponentEdited(true, axis, text); });
        connect(m_pEndE[axis], &QLineEdit::textChanged, this,
                [this, axis](const QString &text) { ComponentEdited(false, axis, text); });
    }
}

// Builds the caption, pick button and three coordinate fields of one point, and stores the fields
// in m_pStartE or m_pEndE. The widgets of the end point are also remembered, so they can be
// enabled and disabled together.
QWidget *CRotateDataDock::CreatePointGroup(QWidget *parent, bool start)
{
    auto *group = new QWidget(parent);
    auto *layout = new QGridLayout(group);
    layout->setObjectName(start ? "m_pStartPointLayout" : "m_pEndPointLayout");
    layout->setHorizontalSpacing(15);
    const QString prefix = start ? "Start" : "End";
    auto *caption = new QLabel(start ? tr("Start Point") : tr("End Point"), group);
    caption->setObjectName(QString("m_p%1PointT").arg(prefix));
    QAbstractButton *pick = CreatePickButton(group, start ? "m_pStartPointB" : "m_pEndPointB");
    layout->addWidget(caption, 0, 0, 1, 2);
    layout->addWidget(pick, 0, 2);
    const char *names[3] = {"X", "Y", "Z"};
    QList<QWidget *> widgets{caption, pick};
    for (int axis = 0; axis < 3; ++axis) {
        auto *label = new QLabel(names[axis], group);
        label->setObjectName(QString("m_p%1%2T").arg(names[axis], prefix));
        auto *edit = new CLineEdit(group, 2);
        edit->setObjectName(QString("m_p%1%2E").arg(names[axis], prefix));
        layout->addWidget(label, axis + 1, 0);
        layout->addWidget(edit, axis + 1, 1, 1, 2);
        (start ? m_pStartE : m_pEndE)[axis] = edit;
        widgets << label << edit;
    }
    if (!start)
        m_EndPointWidgets = widgets;
    // Target 0 is the start point and 1 the end point; ReceivePoint relies on the same numbers.
    connect(pick, &QAbstractButton::clicked, this, [this, start] { RequestPoint(start ? 0 : 1); });
    return group;
}

void CRotateDataDock::SetEndPointWidgetsEnabled(bool enabled)
{
    for (QWidget *widget : m_EndPointWidgets)
        widget->setEnabled(enabled);
}

// The flag stops setText from coming back through ComponentEdited. Its former value is restored,
// because ReceivePoint calls this with the flag already set.
void CRotateDataDock::ShowPoint(bool start)
{
    const bool updating = m_bUpdating;
    m_bUpdating = true;
    DVector3D &point = start ? m_Start : m_End;
    for (int axis = 0; axis < 3; ++axis)
        (start ? m_pStartE : m_pEndE)[axis]->setText(Number(Component(point, axis), 20));
    m_bUpdating = updating;
}

void CRotateDataDock::EndFromDirection()
{
    m_End = m_Start + UnitDirection(m_pRotationAxisE->currentIndex());
    ShowPoint(false);
}

// Text that is not a number leaves the coordinate as it was. In axis mode the end follows the
// start: with the Y direction, a start of (1, 2, 3) gives an end of (1, 3, 3).
void CRotateDataDock::ComponentEdited(bool start, int axis, const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (m_bUpdating || !ok)
        return;
    Component(start ? m_Start : m_End, axis) = value;
    if (start && m_pRotationAxisCB->isChecked())
        EndFromDirection();
    UpdatePreview(true);
}

void CRotateDataDock::ReceivePoint(DVector3D point, IVector3D)
{
    if (m_nPickTarget != 0 && m_nPickTarget != 1)
        return;
    m_bUpdating = true;
    // Taken before CancelPointRequest, so the test after it does not depend on m_nPickTarget.
    const bool start = m_nPickTarget == 0;
    (start ? m_Start : m_End) = point;
    ShowPoint(start);
    CancelPointRequest();
    if (start && m_pRotationAxisCB->isChecked())
        EndFromDirection();
    UpdatePreview(true);
    m_bUpdating = false;
}

// Returns false for coinciding points, which define no axis, and for an angle of 0, which would
// move nothing.
bool CRotateDataDock::BuildTransform(STransformMatrix &transform) const
{
    const DVector3D axis = m_End - m_Start;
    const double r = Radians(m_dAngle);
    if ((axis.x == 0.0 && axis.y == 0.0 && axis.z == 0.0) || r == 0.0)
        return false;
    // Moves the start point to the origin, rotates there and moves back. With a start of (1, 0,
    // 0), a Z axis and 90 degrees, (2, 0, 0) becomes (1, 0, 0), then (0, 1, 0) and finally (1, 1,
    // 0).
    transform.PreTranslate(-m_Start);
    transform.PreMultiply(Rotation(r, axis));
    transform.PreTranslate(m_Start);
    return true;
}

void CRotateDataDock::ResetOwnInputs()
{
    m_dAngle = 0.0;
    m_pRotateAngleE->setText("0");
    m_pRotationAxisCB->setChecked(true);
    m_pRotationAxisE->setEnabled(true);
    m_pRotationAxisE->setCurrentIndex(0);
    m_Start = DVector3D{0.0, 0.0, 0.0};
    // Matches direction index 0 with the start at the origin, as axis mode requires.
    m_End = DVector3D{1.0, 0.0, 0.0};
    ShowPoint(true);
    ShowPoint(false);
    CancelPointRequest();
    SetEndPointWidgetsEnabled(false);
}

// Reads everything into local variables first, so incomplete data or a bad direction changes
// nothing. A failed QDataStream keeps its error status, which is why one check at the end is
// enough.
void CRotateDataDock::ReadInputs(QDataStream &in)
{
    double angle = 0.0;
    QString angleText;
    bool axisMode = true;
    bool directionEnabled = true;
    qint64 direction = 0;
    DVector3D start;
    DVector3D end;
    QString startTexts[3];
    QString endTexts[3];
    in >> angle >> angleText >> axisMode >> directionEnabled >> direction;
    in >> start.x >> start.y >> start.z >> startTexts[0] >> startTexts[1] >> startTexts[2];
    in >> end.x >> end.y >> end.z >> endTexts[0] >> endTexts[1] >> endTexts[2];
    if (in.status() != QDataStream::Ok || direction < 0 || direction > 2)
        return;
    m_dAngle = angle;
    m_pRotateAngleE->setText(angleText);
    (axisMode ? m_pRotationAxisCB : m_pPointRotationCB)->setChecked(true);
    SetEndPointWidgetsEnabled(!axisMode);
    m_pRotationAxisE->setEnabled(directionEnabled);
    m_pRotationAxisE->setCurrentIndex(int(direction));
    m_Start = start;
    m_End = end;
    for (int axis = 0; axis < 3; ++axis) {
        m_pStartE[axis]->setText(startTexts[axis]);
        m_pEndE[axis]->setText(endTexts[axis]);
    }
}

// Order and types must match ReadInputs, since the stream holds no names for its values. Numbers
// and field texts are both written because a text may be rounded or not be a number.
void CRotateDataDock::WriteInputs(QDataStream &out) const
{
    out << m_dAngle << m_pRotateAngleE->text() << m_pRotationAxisCB->isChecked() << m_pRotationAxisE->isEnabled()
        << qint64(m_pRotationAxisE->currentIndex());
    out << m_Start.x << m_Start.y << m_Start.z;
    for (const CLineEdit *edit : m_pStartE)
        out << edit->text();
    out << m_End.x << m_End.y << m_End.z;
    for (const CLineEdit *edit : m_pEndE)
        out << edit->text();
}

// Without a valid axis or angle nothing is applied, but the inputs are still saved and the dock
// closes.
void CRotateDataDock::ApplyAndClose()
{
    UpdatePreview(false);
    STransformMatrix transform;
    if (BuildTransform(transform))
        Apply(transform);
    CancelPointRequest();
    SaveInputs();
    Close();
}
