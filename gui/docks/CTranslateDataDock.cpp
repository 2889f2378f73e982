/*
 * Holds a start and an end point whose difference is the vector that moves the selected items. The
 * points come from two picks in the view, or from a typed offset that is stored as a move from the
 * origin. m_nPickTarget serves as the step: 0 waits for the start, 1 for the end, and 2 means that
 * both are known. Either way the labels, the distance and the offset box are brought in line with
 * the points, and BuildTransform reads only the points.
 */
#include "gui/docks/CTranslateDataDock.h"

#include "gui/docks/CommonDocks.h"
#include "gui/widgets/CLineEdit.h"

#include <QDataStream>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace
{
const SCommonDockInstallation kInstallation(CommonDock_e::Translate, [](QWidget *window) -> CDockWidget * {
    return new CTranslateDataDock(window);
});

QLabel *BoldLabel(const QString &text, QWidget *parent, const QString &name)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
} // namespace

CTranslateDataDock::CTranslateDataDock(QWidget *parent) : CTransformDock(parent, 0)
{
    QGridLayout *grid = CreateForm(tr("Translate Items"), QSize(265, 393));
    setMinimumSize(265, 113);
    // Without the closable feature the title bar has no close button, so the user leaves through
    // Cancel or OK.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    QWidget *contents = grid->parentWidget();
    auto *frame = new QFrame(contents);
    frame->setObjectName("frame");
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);
    auto *frameGrid = new QGridLayout(frame);
    frameGrid->setHorizontalSpacing(15);
    frameGrid->setVerticalSpacing(7);
    frameGrid->setColumnStretch(2, 1);
    const char *axes[3] = {"X", "Y", "Z"};
    for (int p = 0; p < 2; ++p) {
        const QString point = p == 0 ? "Start" : "End";
        frameGrid->addWidget(BoldLabel(p == 0 ? tr("Start Point") : tr("End Point"), frame,
                                       QString("m_p%1PointT").arg(point)),
                             3 * p, 0);
        for (int a = 0; a < 3; ++a) {
            frameGrid->addWidget(BoldLabel(QString(axes[a]).toLower(), frame,
                                           QString("m_p%1Point%2T").arg(point, axes[a])),
                                 3 * p + a, 1);
            QLabel *value = new QLabel("0", frame);
            value->setObjectName(QString("m_p%1Point%2E").arg(point, axes[a]));
            frameGrid->addWidget(value, 3 * p + a, 2);
            // The same index is used wherever coordinates are shown: the end point's y is 3 * 1 +
            // 1 = 4.
            m_pCoordinateE[3 * p + a] = value;
        }
    }
    frameGrid->addWidget(BoldLabel(tr("Distance"), frame, "m_pDistanceT"), 6, 0);
    m_pDistanceE = new QLabel(tr("Not Set"), frame);
    m_pDistanceE->setObjectName("m_pDistanceE");
    frameGrid->addWidget(m_pDistanceE, 6, 2);
    grid->addWidget(frame, 0, 0, 1, 2);

    auto *offsetLabel = new QLabel(tr("Offset Vector"), contents);
    offsetLabel->setObjectName("m_pOffsetT");
    m_pOffsetE = new CLineEdit(contents, 3);
    m_pOffsetE->setObjectName("m_pOffsetE");
    m_pOffsetE->setStatusTip(tr("Enter translate vector"));
    grid->addWidget(offsetLabel, 1, 0);
    grid->addWidget(m_pOffsetE, 1, 1);
    auto *clear = new QPushButton(tr("Clear Translation Vector"), contents);
    clear->setObjectName("m_pClearB");
    clear->setStatusTip(tr("Clear translate vector"));
    auto *clearRow = new QHBoxLayout;
    clearRow->addStretch();
    clearRow->addWidget(clear);
    clearRow->addStretch();
    grid->addLayout(clearRow, 2, 0, 1, 2);
    AddButtonRow(grid, 3, 2);

    connect(m_pOffsetE, &QLineEdit::returnPressed, this, &CTranslateDataDock::OffsetEntered);
    // textEdited is emitted for typing but not for setText, so text written by the code does not
    // count as a pending offset.
    connect(m_pOffsetE, &QLineEdit::textEdited, this, [this] { m_bOffsetEdited = true; });
    connect(clear, &QPushButton::clicked, this, [this] { ResetInputs(); });
}

void CTranslateDataDock::OffsetEntered()
{
    if (m_bUpdating)
        return;
    m_bOffsetEdited = false;
    DVector3D offset;
    if (!ParseVector(m_pOffsetE->text(), offset))
        return;
    // A typed offset becomes a move from the origin, so end minus start gives it back: "3 4 0"
    // ends at (3, 4, 0) with a distance of 5.
    m_Start = DVector3D{0.0, 0.0, 0.0};
    m_End = offset;
    CancelPointRequest();
    // CancelPointRequest leaves -1, so the finished step 2 has to be set after it.
    m_nPickTarget = 2;
    m_pDistanceE->setText(Number(offset.Length(), 8));
    ShowPoints();
    UpdatePreview(true);
}

void CTranslateDataDock::ShowPoints()
{
    const double values[6] = {m_Start.x, m_Start.y, m_Start.z, m_End.x, m_End.y, m_End.z};
    for (int i = 0; i < 6; ++i)
        m_pCoordinateE[i]->setText(Number(values[i], 8));
}

void CTranslateDataDock::ReceivePoint(DVector3D point, IVector3D)
{
    // Points count only in steps 0 and 1; after a finished pair or a typed offset, further points
    // are ignored.
    if (m_nPickTarget != 0 && m_nPickTarget != 1)
        return;
    const int step = m_nPickTarget;
    (step == 0 ? m_Start : m_End) = point;
    for (int a = 0; a < 3; ++a)
        m_pCoordinateE[3 * step + a]->setText(Number(a == 0 ? point.x : a == 1 ? point.y : point.z, 8));
    if (step == 0) {
        // The request stays open after the start point, so the next picked point becomes the end
        // without a new RequestPoint.
        m_nPickTarget = 1;
        return;
    }
    CancelPointRequest();
    m_nPickTarget = 2;
    // The picked pair replaces an offset that was typed but not confirmed; otherwise OK would take
    // the old text over the points.
    m_bOffsetEdited = false;
    // From (1, 2, 0) to (4, 6, 0) the offset box reads "3 4 0" and the distance is 5.
    const DVector3D offset = m_End - m_Start;
    m_pDistanceE->setText(Number(offset.Length(), 8));
    UpdatePreview(true);
    m_bUpdating = true;
    m_pOffsetE->setText(QString("%1 %2 %3").arg(Number(offset.x, 8), Number(offset.y, 8), Number(offset.z, 8)));
    m_bUpdating = false;
}

bool CTranslateDataDock::BuildTransform(STransformMatrix &transform) const
{
    transform.PreTranslate(m_End - m_Start);
    return true;
}

void CTranslateDataDock::ResetOwnInputs()
{
    m_Start = DVector3D{0.0, 0.0, 0.0};
    m_End = DVector3D{0.0, 0.0, 0.0};
    // The labels go blank rather than to "0", which tells an unset point from one picked at the
    // origin.
    for (QLabel *label : m_pCoordinateE)
        label->clear();
    m_pDistanceE->setText(tr("Not Set"));
    m_pOffsetE->clear();
    m_bOffsetEdited = false;
    // Opening the dock starts the pick for the start point at once. Stored inputs read afterwards
    // do not change this step.
    RequestPoint(0);
}

void CTranslateDataDock::ReadInputs(QDataStream &in)
{
    DVector3D start;
    DVector3D end;
    // Six coordinate labels, then the distance, then the offset text, in the order WriteInputs
    // puts them after the six numbers.
    QString texts[8];
    in >> start.x >> start.y >> start.z >> end.x >> end.y >> end.z;
    for (QString &text : texts)
        in >> text;
    // A record that cannot be read in full changes nothing, because only locals have been filled
    // so far.
    if (in.status() != QDataStream::Ok)
        return;
    m_Start = start;
    m_End = end;
    for (int i = 0; i < 6; ++i)
        m_pCoordinateE[i]->setText(texts[i]);
    m_pDistanceE->setText(texts[6]);
    m_pOffsetE->setText(texts[7]);
    m_bOffsetEdited = false;
}

void CTranslateDataDock::WriteInputs(QDataStream &out) const
{
    out << m_Start.x << m_Start.y << m_Start.z << m_End.x << m_End.y << m_End.z;
    // The label texts are stored besides the numbers, so blank labels and "Not Set" come back as
    // they were.
    for (const QLabel *label : m_pCoordinateE)
        out << label->text();
    out << m_pDistanceE->text() << m_pOffsetE->text();
}

void CTranslateDataDock::ApplyAndClose()
{
    // An offset typed but not confirmed with Enter is the one OK applies.
    if (m_bOffsetEdited)
        OffsetEntered();
    // Follows OffsetEntered, which switches the preview on; it must be off before Apply moves the
    // items themselves. Close comes last because it empties the list Apply works on.
    UpdatePreview(false);
    STransformMatrix transform;
    BuildTransform(transform);
    Apply(transform);
    CancelPointRequest();
    SaveInputs();
    Close();
}
