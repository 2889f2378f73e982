/*
 * Keeps a scale factor and an anchor point, fed by two text boxes and a point picked in the view,
 * and turns them into a transform for the selected items. Each accepted input is stored in a
 * member first and then shown through UpdatePreview, which calls back into BuildTransform. OK runs
 * the same BuildTransform for the real edit, so preview and result agree. The base class drives
 * resetting, restoring and saving through the overrides here.
 */
#include "gui/docks/CScaleDataDock.h"

#include "gui/docks/CommonDocks.h"
#include "gui/widgets/CLineEdit.h"

#include <QAbstractButton>
#include <QDataStream>
#include <QGridLayout>
#include <QLabel>

namespace
{
// The static object enters the constructor in the common dock table at load time; the dock itself
// is made only when the table's function is called.
const SCommonDockInstallation kInstallation(CommonDock_e::Scale, [](QWidget *window) -> CDockWidget * {
    return new CScaleDataDock(window);
});
} // namespace

CScaleDataDock::CScaleDataDock(QWidget *parent) : CTransformDock(parent, 3)
{
    QGridLayout *grid = CreateForm(tr("Scale Items"), QSize(313, 531));
    QWidget *contents = grid->parentWidget();
    auto *factorLabel = new QLabel(tr("Scale Factor"), contents);
    factorLabel->setObjectName("m_pScaleFactorT");
    m_pScaleFactorE = new CLineEdit(contents, 2);
    m_pScaleFactorE->setObjectName("m_pScaleFactorE");
    m_pScaleFactorE->setPlaceholderText("1");
    auto *anchorLabel = new QLabel(tr("Anchor Point"), contents);
    anchorLabel->setObjectName("m_pAnchorPointT");
    m_pAnchorPointE = new CLineEdit(contents, 3);
    m_pAnchorPointE->setObjectName("m_pAnchorPointE");
    m_pAnchorPointE->setPlaceholderText("0 0 0");
    QAbstractButton *pick = CreatePickButton(contents, "m_pAnchorPointB");
    grid->addWidget(factorLabel, 0, 0);
    grid->addWidget(m_pScaleFactorE, 0, 1, 1, 2);
    grid->addWidget(anchorLabel, 1, 0);
    grid->addWidget(m_pAnchorPointE, 1, 1);
    grid->addWidget(pick, 1, 2);
    AddButtonRow(grid, 2, 3);
    connect(m_pScaleFactorE, &QLineEdit::editingFinished, this, &CScaleDataDock::FactorEdited);
    connect(m_pAnchorPointE, &QLineEdit::editingFinished, this, &CScaleDataDock::AnchorEdited);
    // Target 0 is the only pick target of this dock; ReceivePoint drops a point that arrives under
    // another one.
    connect(pick, &QAbstractButton::clicked, this, [this] { RequestPoint(0); });
}

void CScaleDataDock::FactorEdited()
{
    if (m_bUpdating)
        return;
    const QString text = m_pScaleFactorE->text().trimmed();
    bool ok = true;
    // An empty box means a factor of 1, which BuildTransform reports as nothing to show.
    const double factor = text.isEmpty() ? 1.0 : text.toDouble(&ok);
    // The negated comparison turns away NaN as well as zero and negative factors. With "0.5" the
    // factor becomes 0.5; with "-2" or "abc" the last good factor stays in use.
    if (!ok || !(factor > 0.0))
        return;
    m_dFactor = factor;
    UpdatePreview(true);
}

void CScaleDataDock::AnchorEdited()
{
    if (m_bUpdating)
        return;
    // Parsed into a copy, so text that is not a vector changes neither the anchor nor a running
    // pick.
    DVector3D anchor = m_Anchor;
    if (!ParseVector(m_pAnchorPointE->text(), anchor))
        return;
    // A typed anchor replaces the pick, so a later click in the view must not overwrite it.
    CancelPointRequest();
    m_Anchor = anchor;
    UpdatePreview(true);
}

void CScaleDataDock::ReceivePoint(DVector3D point, IVector3D)
{
    if (m_nPickTarget != 0)
        return;
    // While the flag is set, FactorEdited and AnchorEdited return at once, so writing the box
    // cannot feed the text back in as user input.
    m_bUpdating = true;
    m_Anchor = point;
    // The box shows eight significant digits, while m_Anchor keeps the picked value in full:
    // 1234.56789 is shown as 1234.5679.
    m_pAnchorPointE->setText(
        QString("%1 %2 %3").arg(Number(point.x, 8), Number(point.y, 8), Number(point.z, 8)));
    CancelPointRequest();
    UpdatePreview(true);
    m_bUpdating = false;
}

bool CScaleDataDock::BuildTransform(STransformMatrix &transform) const
{
    transform.ScaleAbout(m_dFactor, m_Anchor);
    // A factor of exactly 1 returns false, which switches the preview off and lets OK close
    // without an edit.
    return m_dFactor != 1.0;
}

void CScaleDataDock::ResetOwnInputs()
{
    m_dFactor = 1.0;
    m_pScaleFactorE->clear();
    m_pAnchorPointE->clear();
    CancelPointRequest();
}

void CScaleDataDock::ReadInputs(QDataStream &in)
{
    double factor = 1.0;
    QString factorText;
    QString anchorText;
    in >> factor >> factorText >> anchorText;
    // The values go into locals first, so a record that is cut short leaves the opening values
    // from ResetOwnInputs untouched.
    if (in.status() != QDataStream::Ok)
        return;
    m_dFactor = factor;
    m_pScaleFactorE->setText(factorText);
    m_pAnchorPointE->setText(anchorText);
}

void CScaleDataDock::WriteInputs(QDataStream &out) const
{
    // The order and types must match ReadInputs: a double, then the factor text, then the anchor
    // text.
    out << m_dFactor << m_pScaleFactorE->text() << m_pAnchorPointE->text();
}

void CScaleDataDock::ApplyAndClose()
{
    // The preview comes off before the items are really scaled, so the two are not shown on top of
    // each other. Apply has to run before Close, which empties the list of selectables.
    UpdatePreview(false);
    STransformMatrix transform;
    if (BuildTransform(transform))
        Apply(transform);
    CancelPointRequest();
    SaveInputs();
    Close();
}
