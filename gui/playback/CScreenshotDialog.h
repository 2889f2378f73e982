#pragma once

#include "gui/playback/CMovieSizeSpinBox.h"
#include "gui/playback/SMovieOptions.h"

#include <QDialog>
#include <QSize>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

enum ScreenshotBackground_e
{
    ScreenshotBackgroundDisplayed = 0,
    ScreenshotBackgroundCustom = 1,
    ScreenshotBackgroundTransparent = 2,
};

// How a view capture is made and where it goes. Still mode saves PNG
// screenshots of the main window or the active view until Close; movie mode
// accepts on the first file chosen and the recorder reads the results. In
// movie mode the size boxes take only the sizes the encoder writes, whose
// pixels are even.
class CScreenshotDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CScreenshotDialog(QWidget *parent = nullptr);

    void SetMovieMode(bool movie);
    bool IsMovieMode() const { return m_bMovieMode; }
    // The sizes the two targets stand for; the boxes show the current one's.
    void SetReferenceSizes(const QSize &window, const QSize &view);
    void UpdateSuggestedBitRate();
    // Parallel lists of file-dialog name filters and their extensions.
    void SetFileFormats(const QStringList &filters, const QStringList &extensions);

    // Results, valid after a file was chosen.
    const QString &GetFilePath() const { return m_FilePath; }
    int GetFormatIndex() const { return m_nFormatIndex; }
    QSize GetImageSize() const { return m_ImageSize; }
    double GetPlaybackSpeed() const { return m_dPlaybackSpeed; }
    qint64 GetBitRate() const { return m_nBitRate; }
    int GetBackgroundMode() const { return m_nBackgroundMode; }
    bool GetDrawAxes() const { return m_bDrawAxes; }
    bool GetDrawAnnotations() const { return m_bDrawAnnotations; }
    bool GetDrawScaling() const { return m_bDrawScaling; }
    bool GetActiveViewOnly() const { return m_bActiveViewOnly; }
    SMovieOptions GetMovieOptions() const;

    // The form.
    QLabel *m_pScreenshotTargetT = nullptr;
    QComboBox *m_pScreenshotTargetCB = nullptr;
    QLabel *m_pImageSizeT = nullptr;
    // In movie mode they offer the sizes a movie is written at.
    CMovieSizeSpinBox *m_pImageWidthE = nullptr;
    CMovieSizeSpinBox *m_pImageHeightE = nullptr;
    QLabel *m_pPlaybackSpeedT = nullptr;
    QDoubleSpinBox *m_pPlaybackSpeedE = nullptr;
    QLabel *m_pBitRateT = nullptr;
    QDoubleSpinBox *m_pBitRateE = nullptr;
    QLabel *m_pBackgroundT = nullptr;
    QComboBox *m_pBackgroundCB = nullptr;
    QPushButton *m_pBackgroundB = nullptr;
    QCheckBox *m_pAxesCB = nullptr;
    QCheckBox *m_pAnnotationCB = nullptr;
    QCheckBox *m_pScalingCB = nullptr;
    QPushButton *m_pSaveImageB = nullptr;
    QPushButton *m_pCloseB = nullptr;

private slots:
    void on_m_pImageWidthE_valueChanged(int width);
    void on_m_pImageHeightE_valueChanged(int height);
    void on_m_pBitRateE_valueChanged(double);
    void on_m_pPlaybackSpeedE_valueChanged(double);
    void on_m_pBackgroundCB_currentIndexChanged(int index);
    void on_m_pBackgroundB_clicked();
    void on_m_pSaveImageB_clicked();
    void on_m_pCloseB_clicked();
    void on_m_pScreenshotTargetCB_currentIndexChanged(int);

private:
    void SetupUi();
    QSize TargetSize() const;
    void LoadTargetSize();
    void ReadResults();
    void SaveImage();

    bool m_bUpdating = false;
    bool m_bUserBitRate = false;
    bool m_bMovieMode = false;
    QSize m_WindowSize;
    QSize m_ViewSize;
    QStringList m_Filters;
    QStringList m_Extensions;

    QString m_FilePath;
    int m_nFormatIndex = 0;
    QSize m_ImageSize;
    double m_dPlaybackSpeed = 1.0;
    qint64 m_nBitRate = 0;
    int m_nBackgroundMode = 0;
    bool m_bDrawAxes = true;
    bool m_bDrawAnnotations = true;
    bool m_bDrawScaling = false;
    bool m_bActiveViewOnly = true;
};
