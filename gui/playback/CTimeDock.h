#pragma once

#include "gui/docks/CDockWidget.h"

#include <QPair>
#include <QVector>

#include "gui/playback/SMovieOptions.h"

class CLineEdit;
class IFrameSource;
class CRangeCurrentSlider;
class ISimulation;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

// One time in the three units: index position, time step, physical time.
struct STimePoint
{
    double value[3] = {0.0, 0.0, 0.0};
    double operator[](int unit) const { return value[unit]; }
};

// Where a transient simulation stands in its solution times in one view:
// current time, playback range, stepping, playback and recording. Keeps unit,
// frame skip, interpolation and range per (view, simulation) pair.
class CTimeDock : public CDockWidget
{
    Q_OBJECT

public:
    static constexpr double kLastTime = 999999.0;
    static constexpr int kPlaybackInterval = 200;

    explicit CTimeDock(QWidget *parent = nullptr);
    ~CTimeDock() override;

    void Close() override {}
    bool WantsSelectableSignals() const override { return false; }
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;

    STimePoint ToTimePoint(double value, int unit) const;
    bool StepFrames(double delta);
    void SetCurrentFromText(const QString &text, int unit);
    void SetMinimumFromText(const QString &text, int unit);
    void SetMaximumFromText(const QString &text, int unit);
    // Frames that cover (end - start) / skip: ceil of a fractional count,
    // count + 1 of a whole one, at least 2.
    static qint64 RecordFrameCount(double start, double end, double skip);

    qint64 GetViewId() const { return m_nViewId; }
    qint64 GetSimulationId() const { return m_nSimulationId; }
    double GetMinimumIndex() const { return m_dMinimumIndex; }
    double GetMaximumIndex() const { return m_dMaximumIndex; }
    QTimer *GetPlaybackTimer() const { return m_pTimer; }
    // Records the times from start to end (in the unit) with the frame skip.
    void RecordFrames(IFrameSource &source, const SMovieOptions &options, double start, double end);
    qint64 GetRecordedFrames() const { return m_nRecordedFrames; }

    // The form.
    CLineEdit *m_pIndexMinE = nullptr, *m_pIndexCurE = nullptr, *m_pIndexMaxE = nullptr;
    CLineEdit *m_pStepMinE = nullptr, *m_pStepCurE = nullptr, *m_pStepMaxE = nullptr;
    CLineEdit *m_pTimeMinE = nullptr, *m_pTimeCurE = nullptr, *m_pTimeMaxE = nullptr;
    CRangeCurrentSlider *m_pTimeSlider = nullptr;
    QPushButton *m_pBackB = nullptr, *m_pPauseB = nullptr, *m_pPlayB = nullptr, *m_pForwardB = nullptr;
    QPushButton *m_pRecordB = nullptr;
    QGroupBox *m_pOptionGB = nullptr;
    CLineEdit *m_pSkipE = nullptr;
    QComboBox *m_pSkipCB = nullptr;
    QCheckBox *m_pInterpCB = nullptr;
    QCheckBox *m_pTransientCB = nullptr;

public slots:
    void SlotCurValueChanged(double value);
    void SlotMinValueChanged(double value);
    void SlotMaxValueChanged(double value);
    void SlotHandleReleased(qint64 handle);
    void SlotTimerUpdate();
    void SlotSimulationTransientChanged(qint64 simulationId);

private slots:
    void on_m_pIndexCurE_editingFinished();
    void on_m_pStepCurE_editingFinished();
    void on_m_pTimeCurE_editingFinished();
    void on_m_pIndexMinE_editingFinished();
    void on_m_pStepMinE_editingFinished();
    void on_m_pTimeMinE_editingFinished();
    void on_m_pIndexMaxE_editingFinished();
    void on_m_pStepMaxE_editingFinished();
    void on_m_pTimeMaxE_editingFinished();
    void on_m_pBackB_clicked();
    void on_m_pForwardB_clicked();
    void on_m_pPlayB_clicked();
    void on_m_pPauseB_clicked();
    void on_m_pSkipCB_currentIndexChanged(int unit);
    void on_m_pSkipE_textChanged(const QString &text);
    void on_m_pInterpCB_clicked();
    void on_m_pTransientCB_clicked();
    void on_m_pRecordB_clicked();

private:
    struct SPairSettings
    {
        qint64 viewId = -1;
        qint64 simulationId = -1;
        int unit = 0;
        double frameSkip = 1.0;
        bool interpolation = false;
        QPair<double, double> range{1.0, kLastTime};
    };

    void SetupUi();
    ISimulation *Simulation() const;
    SPairSettings *Settings();
    double StartIndex() const;
    double EndIndex() const;
    STimePoint PointAtIndex(double index) const;
    STimePoint CurrentPoint(bool floored) const;
    void WriteRow(CLineEdit *index, CLineEdit *step, CLineEdit *time, const STimePoint &point);
    void EnableTimeWidgets(bool enabled);
    // The parsed value, or false for an empty or unparsable text.
    bool ParseValue(const QString &text, double &value) const;
    void RecordMovie();

    QVector<SPairSettings> m_Pairs;
    qint64 m_nViewId = -1;
    qint64 m_nSimulationId = -1;
    int m_nUnit = 0;
    double m_dFrameSkip = 1.0;
    double m_dMinimumIndex = 1.0;
    double m_dMaximumIndex = kLastTime;
    double m_dPendingTime = -1.0;
    bool m_bUpdating = false;
    QTimer *m_pTimer = nullptr;
    qint64 m_nRecordedFrames = 0;
};
