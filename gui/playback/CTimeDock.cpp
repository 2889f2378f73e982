/*
 * Shows and changes the current time and playback range of one simulation in one view.
 * SetViewAndSimulation binds the pair and loads its settings; until then the slots find no
 * simulation and mostly do nothing. Values travel as an STimePoint holding the same moment in
 * three units, and m_nUnit selects the one used by the slider and the frame skip. Typed values,
 * steps and recorded frames set the simulation time at once, while a slider drag waits for the
 * handle's release. The flag m_bUpdating keeps the dock's own writes to its widgets from coming
 * back as user edits.
 */
#include "gui/playback/CTimeDock.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "gui/docks/CommonDocks.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/playback/CMainWindowFrameSource.h"
#include "gui/playback/CMovieRecording.h"
#include "gui/playback/CScreenshotDialog.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CRangeCurrentSlider.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>

#include <cmath>

namespace
{
CDockWidget *MakeTimeDock(QWidget *window)
{
    return new CTimeDock(window);
}
// Registers only the function; a dock is created when that function is called.
const SCommonDockInstallation kTimeDockInstallation(CommonDock_e::Time, &MakeTimeDock);

// Six significant digits, so 1234567 reads 1.23457e+06.
QString Number(double value)
{
    return QString::number(value, 'g', 6);
}

// Raises the flag for its lifetime and puts back what it was.
class CUpdating
{
public:
    // Restoring the earlier value instead of false lets guards nest: an inner one does not lift
    // the outer one.
    explicit CUpdating(bool &flag) : m_Flag(flag), m_bWas(flag) { m_Flag = true; }
    ~CUpdating() { m_Flag = m_bWas; }

private:
    bool &m_Flag;
    bool m_bWas;
};
} // namespace

CTimeDock::CTimeDock(QWidget *parent) : CDockWidget(parent)
{
    // Must come first, since it creates the widgets used below.
    SetupUi();
    m_pTimeSlider->m_bIntegerValues = true;
    m_pTimeSlider->SetInvertedAppearance(false);
    m_pTimer = new QTimer(this);
    connect(m_pTimer, &QTimer::timeout, this, &CTimeDock::SlotTimerUpdate);
    connect(m_pTimeSlider, &CRangeCurrentSlider::CurValueChanged, this, &CTimeDock::SlotCurValueChanged);
    connect(m_pTimeSlider, &CRangeCurrentSlider::MinValueChanged, this, &CTimeDock::SlotMinValueChanged);
    connect(m_pTimeSlider, &CRangeCurrentSlider::MaxValueChanged, this, &CTimeDock::SlotMaxValueChanged);
    connect(m_pTimeSlider, &CMultipleHandleSlider::HandleReleased, this, &CTimeDock::SlotHandleReleased);
    connect(CSimulationManager::Instance(), &CSimulationManager::SignalSimulationTransientChanged, this,
            &CTimeDock::SlotSimulationTransientChanged);
    {
        CUpdating updating(m_bUpdating);
        m_pSkipE->setText(Number(m_dFrameSkip));
    }
}

CTimeDock::~CTimeDock()
{
    m_pTimer->stop();
}

// Looks the simulation up by id on each call instead of keeping a pointer, so callers have to test
// for null.
ISimulation *CTimeDock::Simulation() const
{
    return m_nSimulationId < 0 ? nullptr : CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
}

// The pointer goes into m_Pairs and is valid only until the next append, so use it at once. It is
// null while the current pair has no entry.
CTimeDock::SPairSettings *CTimeDock::Settings()
{
    for (SPairSettings &pair : m_Pairs)
        if (pair.viewId == m_nViewId && pair.simulationId == m_nSimulationId)
            return &pair;
    return nullptr;
}

// Index positions count from 1.
double CTimeDock::StartIndex() const
{
    return qMax(m_dMinimumIndex, 1.0);
}

// The default maximum 999999 stands for an open end: with 50 solution times this gives 50. Without
// a simulation it gives 0, which lies below StartIndex and makes the range empty.
double CTimeDock::EndIndex() const
{
    const ISimulation *simulation = Simulation();
    return qMin(m_dMaximumIndex, simulation ? double(simulation->GetTimeCount()) : 0.0);
}

// Takes the index as it is, with neither flooring nor a range check, unlike ToTimePoint.
STimePoint CTimeDock::PointAtIndex(double index) const
{
    const ISimulation *simulation = Simulation();
    if (!simulation)
        return STimePoint();
    return STimePoint{{index, simulation->GetTimeCodeAt(index), simulation->GetTimeAt(index)}};
}

// The floored variant goes through ToTimePoint, so it floors only while interpolation is off. The
// other keeps the exact position and time the manager reports.
STimePoint CTimeDock::CurrentPoint(bool floored) const
{
    const ISimulation *simulation = Simulation();
    if (!simulation)
        return STimePoint();
    const double t = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, true);
    if (floored)
        return ToTimePoint(simulation->PositionOfTime(t), 0);
    return STimePoint{{simulation->PositionOfTime(t), simulation->TimeCodeOfTime(t), t}};
}

// Turns the value into an index position first and reads step and time back from that position, so
// the three units agree. The result can therefore differ from the input.
STimePoint CTimeDock::ToTimePoint(double value, int unit) const
{
    const ISimulation *simulation = Simulation();
    if (!simulation)
        return STimePoint();
    double position = value;
    // Time steps are whole numbers, so 12.9 is looked up as 12. Units other than 1 and 2 are taken
    // as an index.
    if (unit == 1)
        position = simulation->PositionOfTimeCode(qint64(value));
    else if (unit == 2)
        position = simulation->PositionOfTime(value);
    // Without interpolation only stored solution times can be shown, so position 3.7 becomes 3.
    if (!m_pInterpCB->isChecked())
        position = std::floor(position);
    return STimePoint{{position, simulation->GetTimeCodeAt(position), simulation->GetTimeAt(position)}};
}

// From 1 to 10 with skip 1 the quotient is 9, giving 10 frames. With skip 2 it is 4.5, giving 5
// frames at 1, 3, 5, 7 and 9. A zero skip makes the quotient infinite or NaN and falls back to 2;
// the upper limit is 100000.
qint64 CTimeDock::RecordFrameCount(double start, double end, double skip)
{
    const double t = (end - start) / skip;
    if (!std::isfinite(t) || t <= 0.0)
        return 2;
    const double whole = std::floor(t);
    const double frames = whole == t ? t + 1.0 : std::ceil(t);
    return qint64(qBound(2.0, frames, 1.0e5));
}

// The fields follow the unit order 0, 1, 2. Callers raise m_bUpdating before calling.
void CTimeDock::WriteRow(CLineEdit *index, CLineEdit *step, CLineEdit *time, const STimePoint &point)
{
    index->setText(Number(point[0]));
    step->setText(Number(point[1]));
    time->setText(Number(point[2]));
}

// The transient check box is left out, because it is the control that turns time back on.
void CTimeDock::EnableTimeWidgets(bool enabled)
{
    for (QWidget *widget : {static_cast<QWidget *>(m_pIndexMinE), static_cast<QWidget *>(m_pIndexCurE),
                            static_cast<QWidget *>(m_pIndexMaxE), static_cast<QWidget *>(m_pStepMinE),
                            static_cast<QWidget *>(m_pStepCurE), static_cast<QWidget *>(m_pStepMaxE),
                            static_cast<QWidget *>(m_pTimeMinE), static_cast<QWidget *>(m_pTimeCurE),
                            static_cast<QWidget *>(m_pTimeMaxE), static_cast<QWidget *>(m_pTimeSlider)})
        widget->setEnabled(enabled);
}

// Also fails while the dock writes its own widgets or has no simulation, so after a true result
// callers may use Simulation() without a test.
bool CTimeDock::ParseValue(const QString &text, double &value) const
{
    if (m_bUpdating || text.isEmpty() || !Simulation())
        return false;
    bool ok = false;
    value = text.toDouble(&ok);
    return ok;
}

void CTimeDock::SetViewAndSimulation(qint64 viewId, qint64 simulationId)
{
    m_nViewId = viewId;
    m_nSimulationId = simulationId;
    // A pair seen for the first time starts with the defaults of SPairSettings.
    if (!Settings()) {
        SPairSettings pair;
        pair.viewId = viewId;
        pair.simulationId = simulationId;
        m_Pairs.append(pair);
    }
    // A copy, since a pointer into m_Pairs would not survive another append.
    const SPairSettings settings = *Settings();
    m_nUnit = settings.unit;
    // The range members must be loaded before StartIndex and EndIndex are called below.
    m_dFrameSkip = settings.frameSkip;
    m_dMinimumIndex = settings.range.first;
    m_dMaximumIndex = settings.range.second;
    const ISimulation *simulation = Simulation();
    if (!simulation) {
        setEnabled(false);
        hide();
        return;
    }
    const int n = simulation->GetTimeCount();
    setEnabled(n > 1);
    // A single solution time leaves nothing to play, so the dock hides.
    if (n <= 1) {
        hide();
        return;
    }
    show();
    // Setting the handles and the unit box emits signals whose slots would otherwise write back
    // half-loaded values.
    CUpdating updating(m_bUpdating);
    CSimulationManager *manager = CSimulationManager::Instance();
    const double t = manager->GetSimulationTime(viewId, simulationId, true);
    // These three points are built without reading the interpolation box, which still shows the
    // previous pair's choice until the end of this method.
    const STimePoint start = PointAtIndex(StartIndex());
    const STimePoint end = PointAtIndex(EndIndex());
    const STimePoint current = CurrentPoint(false);
    WriteRow(m_pIndexMinE, m_pStepMinE, m_pTimeMinE, start);
    WriteRow(m_pIndexCurE, m_pStepCurE, m_pTimeCurE, STimePoint{{current[0], current[1], t}});
    WriteRow(m_pIndexMaxE, m_pStepMaxE, m_pTimeMaxE, end);
    // The slider spans all solution times, while its outer handles mark the playback range. Handle
    // 0 is the minimum, 1 the current time and 2 the maximum.
    m_pTimeSlider->SetRange({PointAtIndex(1)[m_nUnit], PointAtIndex(n)[m_nUnit]});
    m_pTimeSlider->SetHandleValue(0, start[m_nUnit]);
    m_pTimeSlider->SetHandleValue(2, end[m_nUnit]);
    m_pTimeSlider->SetHandleValue(1, current[m_nUnit]);
    m_pSkipE->setText(Number(m_dFrameSkip));
    m_pSkipCB->setCurrentIndex(m_nUnit);
    const bool enabled = manager->IsTimeEnabled(viewId, simulationId);
    // Inverted: a checked box means that time is switched off.
    m_pTransientCB->setChecked(!enabled);
    manager->SetTimeEnabled(viewId, simulationId, !m_pTransientCB->isChecked());
    EnableTimeWidgets(enabled);
    m_pInterpCB->setChecked(settings.interpolation);
}

// While the handle is dragged only the text row follows. The time is kept in m_dPendingTime, and
// SlotHandleReleased passes it to the simulation.
void CTimeDock::SlotCurValueChanged(double value)
{
    if (m_bUpdating)
        return;
    const STimePoint point = ToTimePoint(value, m_nUnit);
    {
        CUpdating updating(m_bUpdating);
        WriteRow(m_pIndexCurE, m_pStepCurE, m_pTimeCurE, point);
    }
    m_dPendingTime = point[2];
    // The guard has ended by now, so slots run from here react normally.
    QApplication::processEvents();
}

// Seventeen digits carry a double through text unchanged, so the slider can share the range checks
// of typed input.
void CTimeDock::SlotMinValueChanged(double value)
{
    if (!m_bUpdating)
        SetMinimumFromText(QString::number(value, 'g', 17), m_nUnit);
}

void CTimeDock::SlotMaxValueChanged(double value)
{
    if (!m_bUpdating)
        SetMaximumFromText(QString::number(value, 'g', 17), m_nUnit);
}

void CTimeDock::SlotHandleReleased(qint64)
{
    // -1 means nothing is pending, as after releasing a range handle without moving the current
    // one.
    if (m_dPendingTime == -1.0)
        return;
    const double time = m_dPendingTime;
    // Cleared before the call, so a release handled during it does not apply the same time twice.
    m_dPendingTime = -1.0;
    CSimulationManager::Instance()->SetSimulationTime(m_nViewId, m_nSimulationId, time);
}

// A value outside the playback range is dropped without a message; slider and simulation stay as
// they are.
void CTimeDock::SetCurrentFromText(const QString &text, int unit)
{
    double v = 0.0;
    if (!ParseValue(text, v))
        return;
    const STimePoint low = ToTimePoint(StartIndex(), 0);
    const STimePoint high = ToTimePoint(EndIndex(), 0);
    if (v < low[unit] || v > high[unit])
        return;
    const STimePoint point = ToTimePoint(v, unit);
    // Flooring or cutting to a whole step may have moved the value, so the converted point is
    // checked as well.
    if (point[unit] < low[unit] || point[unit] > high[unit])
        return;
    CUpdating updating(m_bUpdating);
    WriteRow(m_pIndexCurE, m_pStepCurE, m_pTimeCurE, point);
    // The guard stops this move from leaving a pending time behind.
    m_pTimeSlider->SetHandleValue(1, point[m_nUnit]);
    CSimulationManager::Instance()->SetSimulationTime(m_nViewId, m_nSimulationId, point[2]);
}

// The new maximum may lie anywhere from the range start to the last solution time, even beyond the
// present maximum.
void CTimeDock::SetMaximumFromText(const QString &text, int unit)
{
    double v = 0.0;
    if (!ParseValue(text, v))
        return;
    const int n = Simulation()->GetTimeCount();
    const STimePoint low = ToTimePoint(StartIndex(), 0);
    const STimePoint last = PointAtIndex(n);
    if (v < low[unit] || v > last[unit])
        return;
    const STimePoint point = ToTimePoint(v, unit);
    if (point[unit] < low[unit] || point[unit] > last[unit])
        return;
    // A current time beyond the new end is pulled back to it. This must precede the guard below,
    // because ParseValue refuses input while m_bUpdating is set.
    if (CurrentPoint(true)[unit] > point[unit])
        SetCurrentFromText(Number(point[unit]), unit);
    CUpdating updating(m_bUpdating);
    WriteRow(m_pIndexMaxE, m_pStepMaxE, m_pTimeMaxE, point);
    m_pTimeSlider->SetHandleValue(2, point[m_nUnit]);
    // The last index is stored as the open end. If 50 times grow to 60, the range then reaches 60
    // instead of staying at 50.
    m_dMaximumIndex = point[0] == double(n) ? kLastTime : point[0];
    if (SPairSettings *settings = Settings())
        settings->range.second = m_dMaximumIndex;
}

void CTimeDock::SetMinimumFromText(const QString &text, int unit)
{
    double v = 0.0;
    if (!ParseValue(text, v))
        return;
    const STimePoint first = PointAtIndex(1);
    const STimePoint high = ToTimePoint(EndIndex(), 0);
    if (v < first[unit] || v > high[unit])
        return;
    const STimePoint point = ToTimePoint(v, unit);
    if (point[unit] < first[unit] || point[unit] > high[unit])
        return;
    // As for the maximum, the current time is moved into the new range before the guard goes up.
    if (CurrentPoint(true)[unit] < point[unit])
        SetCurrentFromText(Number(point[unit]), unit);
    CUpdating updating(m_bUpdating);
    WriteRow(m_pIndexMinE, m_pStepMinE, m_pTimeMinE, point);
    m_pTimeSlider->SetHandleValue(0, point[m_nUnit]);
    m_dMinimumIndex = point[0];
    if (SPairSettings *settings = Settings())
        settings->range.first = m_dMinimumIndex;
}

// Moves the current time by delta in the current unit and wraps at the ends of the range. True
// means that the time changed; the playback timer stops on false.
bool CTimeDock::StepFrames(double delta)
{
    if (delta == 0.0 || !Simulation() || !CSimulationManager::Instance()->IsTimeEnabled(m_nViewId, m_nSimulationId))
        return false;
    const STimePoint a = PointAtIndex(StartIndex());
    const STimePoint b = PointAtIndex(EndIndex());
    if (a[m_nUnit] == b[m_nUnit])
        return false;
    const STimePoint current = CurrentPoint(false);
    double v = current[m_nUnit];
    STimePoint next = current;
    bool wrapped = false;
    // Repeats small skips until the shown point changes. At index 3 with skip 0.25 and no
    // interpolation, 3.25, 3.5 and 3.75 all floor to 3, and the fourth addition reaches 4.
    // Wrapping ends the loop, so it cannot circle forever.
    while (next[m_nUnit] == current[m_nUnit] && !wrapped) {
        // A skip below the value's resolution would never move it.
        if (v + delta == v)
            return false;
        v += delta;
        double x = v;
        // The overshoot is not carried over: in a range of 1 to 10, index 9 plus 4 goes to 1, not
        // 3.
        if (delta > 0.0 && v > b[m_nUnit]) {
            wrapped = true;
            x = a[m_nUnit];
        }
        if (delta < 0.0 && x < a[m_nUnit]) {
            wrapped = true;
            x = b[m_nUnit];
        }
        next = ToTimePoint(x, m_nUnit);
    }
    // A wrap can land on the point it started from.
    if (next[m_nUnit] == current[m_nUnit])
        return false;
    {
        CUpdating updating(m_bUpdating);
        WriteRow(m_pIndexCurE, m_pStepCurE, m_pTimeCurE, next);
        m_pTimeSlider->SetHandleValue(1, next[m_nUnit]);
    }
    // Lets the fields and slider repaint before the simulation time changes.
    QApplication::processEvents();
    CSimulationManager::Instance()->SetSimulationTime(m_nViewId, m_nSimulationId, next[2]);
    return true;
}

void CTimeDock::SlotTimerUpdate()
{
    // Playback ends by itself once the dock is unbound or hidden, or no step is possible.
    if (m_nViewId == -1 || m_nSimulationId == -1 || isHidden() || !StepFrames(m_dFrameSkip)) {
        m_pTimer->stop();
        return;
    }
    // Brings a timer that was started with another interval back to the playback interval.
    if (m_pTimer->interval() != kPlaybackInterval)
        m_pTimer->setInterval(kPlaybackInterval);
}

void CTimeDock::SlotSimulationTransientChanged(qint64 simulationId)
{
    // Only the simulation of the active view rebinds the dock.
    const qint64 viewId = CWidgetManager::Instance()->GetActiveViewId();
    const ISimulation *shown = CSimulationManager::Instance()->FindViewSimulation(viewId);
    if (shown && shown->GetSimulationId() == simulationId)
        SetViewAndSimulation(viewId, simulationId);
}

// The second argument in these slots is the unit of the edited field: 0 index, 1 time step, 2
// physical time.
void CTimeDock::on_m_pIndexCurE_editingFinished() { SetCurrentFromText(m_pIndexCurE->text(), 0); }
void CTimeDock::on_m_pStepCurE_editingFinished() { SetCurrentFromText(m_pStepCurE->text(), 1); }
void CTimeDock::on_m_pTimeCurE_editingFinished() { SetCurrentFromText(m_pTimeCurE->text(), 2); }
void CTimeDock::on_m_pIndexMinE_editingFinished() { SetMinimumFromText(m_pIndexMinE->text(), 0); }
void CTimeDock::on_m_pStepMinE_editingFinished() { SetMinimumFromText(m_pStepMinE->text(), 1); }
void CTimeDock::on_m_pTimeMinE_editingFinished() { SetMinimumFromText(m_pTimeMinE->text(), 2); }
void CTimeDock::on_m_pIndexMaxE_editingFinished() { SetMaximumFromText(m_pIndexMaxE->text(), 0); }
void CTimeDock::on_m_pStepMaxE_editingFinished() { SetMaximumFromText(m_pStepMaxE->text(), 1); }
void CTimeDock::on_m_pTimeMaxE_editingFinished() { SetMaximumFromText(m_pTimeMaxE->text(), 2); }
void CTimeDock::on_m_pBackB_clicked() { StepFrames(-m_dFrameSkip); }
void CTimeDock::on_m_pForwardB_clicked() { StepFrames(m_dFrameSkip); }

void CTimeDock::on_m_pPlayB_clicked()
{
    // Starting an active QTimer restarts its interval, so repeated clicks would delay the next
    // step.
    if (!m_pTimer->isActive())
        m_pTimer->start(kPlaybackInterval);
}

void CTimeDock::on_m_pPauseB_clicked()
{
    m_pTimer->stop();
}

// The text rows show all units and need no change, but the slider's range and handles must be
// rewritten. The skip keeps its number: 2 indexes become 2 units of time.
void CTimeDock::on_m_pSkipCB_currentIndexChanged(int unit)
{
    // A combo box reports -1 when it has no selection.
    if (m_bUpdating || unit < 0 || !Simulation())
        return;
    const int n = Simulation()->GetTimeCount();
    const STimePoint start = PointAtIndex(StartIndex());
    const STimePoint end = PointAtIndex(EndIndex());
    const STimePoint current = CurrentPoint(false);
    CUpdating updating(m_bUpdating);
    m_nUnit = unit;
    if (SPairSettings *settings = Settings())
        settings->unit = unit;
    m_pTimeSlider->SetRange({PointAtIndex(1)[unit], PointAtIndex(n)[unit]});
    m_pTimeSlider->SetHandleValue(0, start[unit]);
    m_pTimeSlider->SetHandleValue(2, end[unit]);
    m_pTimeSlider->SetHandleValue(1, current[unit]);
}

void CTimeDock::on_m_pSkipE_textChanged(const QString &text)
{
    bool ok = false;
    const double skip = text.toDouble(&ok);
    // Written as a negation so that NaN is rejected too. The last valid skip stays in use, which
    // keeps it positive for stepping and for RecordFrameCount.
    if (text.isEmpty() || !ok || !(skip > 0.0))
        return;
    m_dFrameSkip = skip;
    if (SPairSettings *settings = Settings())
        settings->frameSkip = skip;
}

// The box already has its new state here, so ToTimePoint converts by the new rule. Switching
// interpolation off floors both range ends and the current time; switching it on keeps the exact
// current time.
void CTimeDock::on_m_pInterpCB_clicked()
{
    if (!Simulation())
        return;
    const bool interpolation = m_pInterpCB->isChecked();
    const STimePoint current = CurrentPoint(!interpolation);
    const STimePoint start = ToTimePoint(StartIndex(), 0);
    const STimePoint end = ToTimePoint(EndIndex(), 0);
    // The range goes first, because the current time is checked against it.
    SetMinimumFromText(Number(start[m_nUnit]), m_nUnit);
    SetMaximumFromText(Number(end[m_nUnit]), m_nUnit);
    SetCurrentFromText(Number(current[m_nUnit]), m_nUnit);
    if (SPairSettings *settings = Settings())
        settings->interpolation = interpolation;
}

void CTimeDock::on_m_pTransientCB_clicked()
{
    const bool enabled = !m_pTransientCB->isChecked();
    CSimulationManager::Instance()->SetTimeEnabled(m_nViewId, m_nSimulationId, enabled);
    EnableTimeWidgets(enabled);
}

void CTimeDock::on_m_pRecordB_clicked()
{
    RecordMovie();
}

void CTimeDock::RecordMovie()
{
    CMainWindow *window = CMainWindowFrameSource::FindMainWindow();
    if (!window || !Simulation())
        return;
    const STimePoint start = ToTimePoint(StartIndex(), 0);
    const STimePoint end = ToTimePoint(EndIndex(), 0);
    // An empty range in the chosen unit gives nothing to record.
    if (start[m_nUnit] >= end[m_nUnit])
        return;
    CMainWindowFrameSource source(window);
    CScreenshotDialog dialog;
    dialog.SetFileFormats(CMovieRecording::FormatFilters(), CMovieRecording::FormatExtensions());
    dialog.SetReferenceSizes(source.WindowSize(), source.ActiveViewSize());
    dialog.SetMovieMode(true);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RecordFrames(source, dialog.GetMovieOptions(), start[m_nUnit], end[m_nUnit]);
}

// Drives the dock through SetCurrentFromText, just like typed input, so the simulation stays at
// the last recorded time afterwards.
void CTimeDock::RecordFrames(IFrameSource &source, const SMovieOptions &options, double start, double end)
{
    // A known failure is thrown as its code and caught below, after the
    // recording has finished the movie, closed its progress and restored the cursor.
    enum Failure_e
    {
        CaptureFailed,
        BufferFailed,
        EncoderFailed
    };
    const qint64 total = RecordFrameCount(start, end, m_dFrameSkip);
    // Fixed for the whole run, because start and end are in this unit and processed events could
    // change m_nUnit.
    const int unit = m_nUnit;
    m_nRecordedFrames = 0;
    QString failure;
    try {
        SetCurrentFromText(Number(start), unit);
        // Lets pending redraws happen before the capture.
        QApplication::processEvents();
        CMovieRecording recording(source, options);
        const QImage first = recording.Capture();
        if (first.isNull() || first.width() < 2 || first.height() < 2)
            throw int(CaptureFailed);
        if (!recording.Open(first))
            throw int(recording.IsBufferFailed() ? BufferFailed : EncoderFailed);
        recording.StartProgress(this, QStringLiteral("Recording movie frames"), total);
        qint64 done = recording.Add(first) == CMovieRecording::Added ? 1 : 0;
        m_nRecordedFrames = done;
        recording.SetProgress(done);
        for (qint64 i = 1; i < total; ++i) {
            recording.ShowFrameLabel(i, total);
            if (recording.IsCancelled())
                break;
            // Computed from the start each time, so rounding errors do not add up. The end caps
            // it: from 1 to 3 with skip 5, the two frames are at 1 and 3.
            SetCurrentFromText(Number(qMin(start + double(i) * m_dFrameSkip, end)), unit);
            QApplication::processEvents();
            const CMovieRecording::AddResult_e added = recording.Add(recording.Capture());
            // Only a refusal ends the loop. An image that is null or too small is skipped, so
            // fewer frames than the total may be recorded.
            if (added == CMovieRecording::Refused)
                break;
            if (added == CMovieRecording::Added) {
                m_nRecordedFrames = ++done;
                recording.SetProgress(done);
            }
        }
        recording.Finish();
    } catch (int code) {
        failure = code == CaptureFailed   ? QStringLiteral("Could not capture the view for recording.")
                  : code == BufferFailed ? QStringLiteral("Could not allocate memory for the recording buffer.\n"
                                                          "Try a smaller image size.")
                                         : QStringLiteral("Could not initialize the video encoder for the chosen format.");
    } catch (...) {
        failure = QStringLiteral("An unexpected error occurred while recording the movie.");
    }
    // Cancelling or a refused frame leaves the text empty, so no warning appears.
    if (!failure.isEmpty())
        IPromptService::Instance().Warning(this, QStringLiteral("Recording"), failure);
}
