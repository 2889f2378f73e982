/*
 * Edits the name, scale and transparency of the item behind the bound selectable. Refresh fills
 * the fields under m_bUpdating, which keeps the edit handlers from storing what they are shown;
 * NameEdited and ScaleChanged change the item through EditItem. A scale text the field refuses
 * goes to ScaleEdited, which marks it in FieldMarks under the address of the line edit and notes
 * the geometry in m_nMarkedSerial. The mark goes when another text replaces the refused one, or
 * through TellDroppedScale, which reports it when the dock closes or turns to another geometry.
 */
#include "gui/docks/CGeometryDataDock.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/FieldMarks.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/UnstoredValues.h"
#include "foundation/IPromptService.h"
#include "gui/commands/CCommandScope.h"
#include "gui/docks/CommonDocks.h"
#include "gui/widgets/CRefusableSpinBox.h"
#include "gui/widgets/FieldCaption.h"
#include "gui/widgets/FieldRefusal.h"
#include "view/drawables/IDrawable.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace
{
const SCommonDockInstallation kInstallation(CommonDock_e::Geometry, [](QWidget *window) -> CDockWidget * {
    return new CGeometryDataDock(window);
});

const char *const kScaleKey = "Geometry.Scale";

// The stored scale; a value that is not finite or not above 0 is reset to 1.
double ValidScale(CItem *item)
{
    // An item without the key has scale 1. ScaleChanged divides by the result, so it has to be
    // finite and above 0.
    const double scale = item->GetDouble(kScaleKey, 1.0);
    if (std::isfinite(scale) && scale > 0.0)
        return scale;
    // This writes to the item even when Refresh merely wants to show the scale.
    item->SetDouble(kScaleKey, 1.0, 1.0);
    return 1.0;
}
} // namespace

CGeometryDataDock::CGeometryDataDock(QWidget *parent) : CDataDock(parent, 6)
{
    setObjectName("CGeometryDataDock");
    resize(300, 170);
    setMinimumSize(220, 140);
    auto *contents = new QWidget(this);
    auto *grid = new QGridLayout(contents);
    m_pNameE = new QLineEdit(contents);
    m_pNameE->setObjectName("m_pNameE");
    m_pScaleSB = new CRefusableSpinBox(contents);
    m_pScaleSB->setObjectName("m_pScaleSB");
    // A typed scale is taken when its edit ends: one rescaling, one undo step.
    m_pScaleSB->setKeyboardTracking(false);
    // Set before the range, because the spin box rounds its limits to the decimals in force: with
    // the default of two, the minimum 0.001 would become 0.
    m_pScaleSB->setDecimals(6);
    m_pScaleSB->setSingleStep(0.001);
    m_pScaleSB->setRange(0.001, 1000000.0);
    m_pScaleSB->setValue(1.0);
    m_pScaleSB->setToolTip(tr("Unit-conversion scale factor (e.g. 0.001 to convert mm \u2192 m)"));
    QLineEdit *scaleText = &m_pScaleSB->Edit();
    scaleText->setAccessibleName(tr("Scale"));
    CreateTransparencyPair(contents);
    grid->addWidget(new QLabel(tr("Name"), contents), 0, 0);
    grid->addWidget(m_pNameE, 0, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Scale"), contents), 1, 0);
    grid->addWidget(m_pScaleSB, 1, 1, 1, 2);
    grid->addWidget(new QLabel(tr("Transparency"), contents), 2, 0);
    grid->addWidget(m_pTransparencyS, 2, 1);
    grid->addWidget(m_pTransparencySB, 2, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0, 1, 3);
    auto *bottom = new QHBoxLayout;
    auto *close = new QPushButton(tr("Close"), contents);
    close->setObjectName("m_pCloseB");
    bottom->addStretch();
    bottom->addWidget(close);
    bottom->addStretch();
    grid->addLayout(bottom, 4, 0, 1, 3);
    setWidget(contents);
    connect(m_pNameE, &QLineEdit::editingFinished, this, &CGeometryDataDock::NameEdited);
    // The spin box tells a value only when it differs from the one shown: a
    // stored scale shown rounded is not stored anew.
    connect(m_pScaleSB, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, &CGeometryDataDock::ScaleChanged);
    // ScaleChanged takes the accepted numbers; this handler looks, at the end of an edit, for a
    // text that is not acceptable.
    connect(m_pScaleSB, &QAbstractSpinBox::editingFinished, this, &CGeometryDataDock::ScaleEdited);
    connect(close, &QPushButton::clicked, this, [this] { Close(); });
    // A text typed over the refused one takes its mark away.
    connect(scaleText, &QLineEdit::textChanged, this, [scaleText] {
        if (!ShowsRefusedText(*scaleText))
            FieldMarks::Clear(scaleText);
    });
    // Connected without a receiver: the dock's destructor drops connections to the dock before it
    // deletes its children, so a handler tied to the dock would not run then, and the mark would
    // outlive the line edit it is keyed by.
    connect(scaleText, &QObject::destroyed, [scaleText] { FieldMarks::Clear(scaleText); });
    // With nothing bound yet, this empties the fields and disables the dock.
    Refresh();
}

CItem *CGeometryDataDock::FindCurrentItem() const
{
    const ISelectable *bound = FindBound();
    const ISimulation *simulation =
        bound ? CSimulationManager::Instance()->FindSimulation(bound->GetSimulationId()) : nullptr;
    return simulation ? simulation->FindItem(bound->GetItemId(), -1) : nullptr;
}

void CGeometryDataDock::SetViewAndSimulation(qint64 viewId, qint64 simulationId)
{
    CDataDock::SetViewAndSimulation(viewId, simulationId);
    // Should Close run twice on this path, the second call finds the mark gone and reports
    // nothing.
    if (viewId == -1) {
        SetAvailable(false);
        Close();
    }
}

void CGeometryDataDock::Close()
{
    TellDroppedScale();
    CDataDock::Close();
}

void CGeometryDataDock::SlotRefreshAll()
{
    if (isVisible())
        Refresh();
}

void CGeometryDataDock::Refresh()
{
    // Another geometry, or none, drops the refused scale text; the field
    // refilled for the same one (an Undo) is told of by the edit that did it.
    const QLineEdit *scaleText = &m_pScaleSB->Edit();
    // With no mark m_nMarkedSerial is -1, so for geometry 7 TellDroppedScale is called too, finds
    // no fault text and shows nothing.
    if (GetSerial() != m_nMarkedSerial || GetSimulationId() != FieldMarks::SimulationOf(scaleText))
        TellDroppedScale();
    CItem *item = FindCurrentItem();
    // Without the flag setValue would reach ScaleChanged: a stored 0.12345678 is shown as
    // 0.123457, and the geometry would be rescaled by the ratio of the two.
    m_bUpdating = true;
    if (!item) {
        m_pNameE->clear();
        m_ShownName.clear();
        ShowScale(1.0);
        ShowTransparency(1.0);
        setWindowTitle(tr("Geometry"));
        setEnabled(false);
        m_bUpdating = false;
        return;
    }
    setEnabled(true);
    m_ShownName = item->GetName(0);
    m_pNameE->setText(m_ShownName);
    ShowScale(ValidScale(item));
    // FindBound() is not null here, as the item was found through it. The first drawable speaks
    // for the whole geometry, and with no drawables the alpha shown is 1.
    const QVector<IDrawable *> drawables = FindBound()->GetDrawables(false);
    ShowTransparency(drawables.isEmpty() ? 1.0 : drawables.first()->GetAlphaValue());
    setWindowTitle(tr("Geometry: %1").arg(item->GetName(0)));
    m_bUpdating = false;
}

void CGeometryDataDock::ShowScale(double scale)
{
    m_pScaleSB->setValue(scale);
    // The spin box puts its text back without a signal: the refused text it
    // replaced is no longer marked.
    QLineEdit &text = m_pScaleSB->Edit();
    if (!ShowsRefusedText(text)) {
        MarkFieldText(text, QString());
        FieldMarks::Clear(&text);
    }
}

void CGeometryDataDock::NameEdited()
{
    // A focus change or Return that left the field as it was filled stores
    // nothing: the stored name may have blanks the edit would trim.
    CItem *item = m_bUpdating || m_pNameE->text() == m_ShownName ? nullptr : FindCurrentItem();
    if (!item)
        return;
    QString name = m_pNameE->text().trimmed();
    // A blank name falls back to the name of the imported file, so that /data/part.v2.stl gives
    // part.v2, then to the present name; if that is empty too, nothing is stored.
    if (name.isEmpty()) {
        name = QFileInfo(item->GetString("Grid.AbsoluteFileName", QString())).completeBaseName();
        if (name.isEmpty())
            name = item->GetName(0);
        if (name.isEmpty())
            return;
    }
    // The field shows the name stored.
    m_ShownName = name;
    // m_ShownName already holds the new name, so a further editingFinished, such as a focus loss
    // after Return, finds the field unchanged and stores nothing.
    if (m_pNameE->text() != name)
        m_pNameE->setText(name);
    EditItem([item, &name] {
        item->SetName(name, 0);
        item->RefreshSelectables(-1);
    });
    setWindowTitle(tr("Geometry: %1").arg(name));
}

void CGeometryDataDock::ScaleChanged(double value)
{
    CItem *item = m_bUpdating || value <= 0.0 ? nullptr : FindCurrentItem();
    if (!item)
        return;
    const double scale = ValidScale(item);
    // Stops when the two differ by no more than about one part in 10^12, so equal values make no
    // undo step; the product form also avoids dividing by a difference of 0.
    if (std::min(std::abs(value), std::abs(scale)) >= 1e12 * std::abs(value - scale))
        return;
    STransformMatrix change;
    // The geometry already carries the stored scale, so the ratio is applied: going from 0.001 to
    // 0.01 scales it by 10 about the origin.
    change.ScaleAbout(value / scale, DVector3D{0.0, 0.0, 0.0});
    EditItem([item, &change] { item->GridChanged(change, true); });
    UpdateViews();
}

void CGeometryDataDock::ScaleEdited()
{
    CItem *item = m_bUpdating || m_pScaleSB->HasAcceptableText() ? nullptr : FindCurrentItem();
    if (!item)
        return;
    QLineEdit &text = m_pScaleSB->Edit();
    const QString range = ScaleRange();
    const QString reason = tr("The scale must be %1.").arg(range);
    // The answer decides whether the message box appears; the mark below is set either way.
    if (RefuseFieldText(text, reason))
        IPromptService::Instance().Critical(this, tr("Input Error"), reason);
    // Marked as other docks mark their fields: the simulation keeps the
    // scale stored before, and no input file takes it.
    const QString named =
        QStringLiteral("the field \"%1\" of geometry '%2'").arg(FieldCaption(text), item->GetName(0));
    // Passing the texts to one arg call replaces the places in a single pass, so a %2 typed by the
    // user or contained in the geometry's name stays as it is.
    const QString fault = text.text().isEmpty()
                              ? QStringLiteral("%1 is empty, but must hold %2").arg(named, range)
                              : QStringLiteral("%1 holds \"%2\", which must be %3").arg(named, text.text(), range);
    FieldMarks::Set(GetSimulationId(), &text, {fault, named, std::nullopt}, [] { return false; });
    // Lets Refresh tell a refill for this same geometry, which keeps the mark, from a change to
    // another one.
    m_nMarkedSerial = GetSerial();
}

QString CGeometryDataDock::ScaleRange() const
{
    QLocale locale = m_pScaleSB->locale();
    // Together with 15 significant digits this writes the upper limit as 1000000; six digits would
    // give 1e+06, and the default options 1,000,000 in an English locale.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return tr("a number from %1 to %2")
        .arg(locale.toString(m_pScaleSB->minimum(), 'g', 15), locale.toString(m_pScaleSB->maximum(), 'g', 15));
}

void CGeometryDataDock::TellDroppedScale()
{
    const QLineEdit *scaleText = &m_pScaleSB->Edit();
    // Fault and simulation are read before Clear removes the mark they come from. As the mark is
    // gone before the user is told, a second call stays silent.
    const QString fault = FieldMarks::Of(scaleText, false);
    const qint64 simulationId = FieldMarks::SimulationOf(scaleText);
    FieldMarks::Clear(scaleText);
    m_nMarkedSerial = -1;
    if (!fault.isEmpty())
        TellUnstoredValues(this, tr("Geometry"), {fault}, simulationId);
}

void CGeometryDataDock::EditItem(const std::function<void()> &change)
{
    // The scope has to live across the call, so that what the change does falls inside the edit.
    const CCommandScope edit(FindSimulation(), false);
    change();
}
