/*
 * Collects the settings for a screenshot or movie and, in still mode, saves the image itself.
 * Edits in the form reach the slots, which keep the two size boxes in proportion to the target and
 * refresh the suggested bit rate. m_bUpdating marks changes made by the code, so that they are not
 * taken for the user's. Once a file is chosen, ReadResults copies the form into members, and the
 * getters, GetMovieOptions and SaveImage work from that copy.
 */
#include "gui/playback/CScreenshotDialog.h"

#include "core/preferences/CPreferences.h"
#include "foundation/IPromptService.h"
#include "foundation/LastChosenFolder.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/playback/CMainWindowFrameSource.h"
#include "gui/playback/CMovieSizeSpinBox.h"
#include "gui/playback/MovieSizing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace
{
// Index of "Active View" in the target box, so it must follow the order in which SetupUi adds the
// items.
constexpr int kActiveViewTarget = 1;

// Raises the flag for its lifetime and puts back what it was.
class CUpdating
{
public:
    // The old value is kept before the flag is raised, so nested guards leave it raised until the
    // outermost one ends.
    explicit CUpdating(bool &flag) : m_Flag(flag), m_bWas(flag) { m_Flag = true; }
    ~CUpdating() { m_Flag = m_bWas; }

private:
    bool &m_Flag;
    bool m_bWas;
};

QString SwatchStyle(const QColor &color)
{
    return QStringLiteral("background-color: %1").arg(color.name());
}
} // namespace

CScreenshotDialog::CScreenshotDialog(QWidget *parent) : QDialog(parent)
{
    // Must come first: it creates the widgets used below and connects their slots.
    SetupUi();
    m_Filters = QStringList{QStringLiteral("PNG Files (*.png)")};
    m_Extensions = QStringList{QStringLiteral("png")};
    CPreferences &preferences = CPreferences::Instance();
    m_pBackgroundB->setStyleSheet(SwatchStyle(preferences.GetBackgroundColor(3)));
    m_pBackgroundB->hide();
    {
        CUpdating updating(m_bUpdating);
        // This already runs the target slot, but no reference size is set yet, so LoadTargetSize
        // leaves the size boxes alone.
        m_pScreenshotTargetCB->setCurrentIndex(kActiveViewTarget);
        m_pScalingCB->setChecked(preferences.Get(PreferenceKey::ShowScaling));
        m_pAxesCB->setChecked(preferences.Get(PreferenceKey::ShowAxes));
    }
    m_nFormatIndex = 0;
    SetMovieMode(false);
    const CMainWindow *window = CMainWindowFrameSource::FindMainWindow();
    // With a pane expanded the choice is hidden, and the target stays at the active view set
    // above.
    if (window && window->GetExpandedPaneKind() != CMainWindow::ExpandedPaneNone) {
        m_pScreenshotTargetT->hide();
        m_pScreenshotTargetCB->hide();
    }
}

void CScreenshotDialog::SetMovieMode(bool movie)
{
    m_bMovieMode = movie;
    m_pSaveImageB->setText(movie ? QStringLiteral("Save Movie") : QStringLiteral("Save Image"));
    m_pSaveImageB->setIcon(QIcon(movie ? QStringLiteral(":/Icons/video.png") : QStringLiteral(":/Icons/camera.png")));
    for (QWidget *widget : {static_cast<QWidget *>(m_pPlaybackSpeedT), static_cast<QWidget *>(m_pPlaybackSpeedE),
                            static_cast<QWidget *>(m_pBitRateT), static_cast<QWidget *>(m_pBitRateE)})
        widget->setVisible(movie);
    {
        CUpdating updating(m_bUpdating);
        for (CMovieSizeSpinBox *box : {m_pImageWidthE, m_pImageHeightE}) {
            // The ratio has to be set before SetSide, which rounds by it: at ratio 1 a side of 641
            // drops to 640 on entering movie mode. The guard keeps one box from rescaling the
            // other meanwhile.
            box->SetEvenPixels(movie ? devicePixelRatioF() : 0.0);
            box->SetSide(box->value());
        }
    }
    UpdateSuggestedBitRate();
}

void CScreenshotDialog::SetFileFormats(const QStringList &filters, const QStringList &extensions)
{
    m_Filters = filters;
    m_Extensions = extensions;
}

void CScreenshotDialog::SetReferenceSizes(const QSize &window, const QSize &view)
{
    m_WindowSize = window;
    m_ViewSize = view;
    // Replaces whatever sizes the boxes held, typed ones included.
    LoadTargetSize();
    UpdateSuggestedBitRate();
}

QSize CScreenshotDialog::TargetSize() const
{
    return m_pScreenshotTargetCB->currentIndex() == kActiveViewTarget ? m_ViewSize : m_WindowSize;
}

void CScreenshotDialog::LoadTargetSize()
{
    const QSize size = TargetSize();
    if (!size.isValid())
        return;
    CUpdating updating(m_bUpdating);
    m_pImageWidthE->SetSide(size.width());
    m_pImageHeightE->SetSide(size.height());
}

void CScreenshotDialog::UpdateSuggestedBitRate()
{
    // Once the user has edited the bit rate, it is no longer replaced by a suggestion for the life
    // of this dialog.
    if (m_bUserBitRate)
        return;
    const double ratio = devicePixelRatioF();
    const double width = RoundHalfUp(m_pImageWidthE->value() * ratio);
    const double height = RoundHalfUp(m_pImageHeightE->value() * ratio);
    CUpdating updating(m_bUpdating);
    // The boxes hold logical sizes, so the suggestion is based on device pixels: 1000 x 500 at
    // ratio 2 counts as 2000000 pixels. A speed of 0.5 passes 12 as the second argument.
    m_pBitRateE->setValue(SuggestBitRate(width * height, m_pPlaybackSpeedE->value() * 24.0));
}

void CScreenshotDialog::on_m_pImageWidthE_valueChanged(int width)
{
    if (m_bUpdating)
        return;
    // Scales from the target's own size and not from the other box's last value, so rounding does
    // not build up over edits. For an 800 x 600 target, width 400 gives ratio 0.5 and height 300.
    const double ratio = ComputeRatio(width, TargetSize().width());
    if (!IsPositiveFinite(ratio))
        return;
    {
        CUpdating updating(m_bUpdating);
        m_pImageHeightE->SetSide(RoundHalfUp(TargetSize().height() * ratio));
    }
    UpdateSuggestedBitRate();
}

void CScreenshotDialog::on_m_pImageHeightE_valueChanged(int height)
{
    if (m_bUpdating)
        return;
    // Mirrors the width slot; the guard below stops the new width from setting the height again.
    const double ratio = ComputeRatio(height, TargetSize().height());
    if (!IsPositiveFinite(ratio))
        return;
    {
        CUpdating updating(m_bUpdating);
        m_pImageWidthE->SetSide(RoundHalfUp(TargetSize().width() * ratio));
    }
    UpdateSuggestedBitRate();
}

void CScreenshotDialog::on_m_pBitRateE_valueChanged(double)
{
    // The signal also fires for the setValue in UpdateSuggestedBitRate, and only the flag tells
    // that from an edit by the user.
    if (!m_bUpdating)
        m_bUserBitRate = true;
}

void CScreenshotDialog::on_m_pPlaybackSpeedE_valueChanged(double)
{
    UpdateSuggestedBitRate();
}

void CScreenshotDialog::on_m_pBackgroundCB_currentIndexChanged(int index)
{
    m_pBackgroundB->setVisible(index == ScreenshotBackgroundCustom);
}

void CScreenshotDialog::on_m_pBackgroundB_clicked()
{
    CPreferences &preferences = CPreferences::Instance();
    QColor color = preferences.GetBackgroundColor(3);
    if (!IPromptService::Instance().AskColor(this, QStringLiteral("Select Color"), color, false))
        return;
    preferences.SetBackgroundColor(3, color);
    // Stored at once, so the colour is kept even if the dialog is closed without saving an image.
    preferences.Save(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
    m_pBackgroundB->setStyleSheet(SwatchStyle(color));
}

void CScreenshotDialog::on_m_pScreenshotTargetCB_currentIndexChanged(int)
{
    LoadTargetSize();
    UpdateSuggestedBitRate();
}

void CScreenshotDialog::on_m_pCloseB_clicked()
{
    reject();
}

void CScreenshotDialog::on_m_pSaveImageB_clicked()
{
    // Goes in as the first filter and is read back below as the one chosen.
    QString selectedFilter = m_Filters.value(0);
    const QString defaultSuffix = m_Extensions.value(0);
    // This dialog is not the toolkit's static one, which alone would keep the
    // folder last used: it starts where the user last chose a file.
    QString path = IPromptService::Instance().GetSaveFileName(
        nullptr, QStringLiteral("Choose file name"), LastChosenFolder(),
        m_Filters.join(QStringLiteral(";;")), selectedFilter, defaultSuffix);
    if (path.isEmpty())
        return;
    m_nFormatIndex = int(m_Filters.indexOf(selectedFilter));
    const QString extension = m_Extensions.value(m_nFormatIndex);
    // With the png filter, "view" becomes "view.png", while "view.png" stays as it is. An index
    // outside the list yields an empty extension and leaves the path alone.
    if (!extension.isEmpty() && !path.endsWith(QLatin1Char('.') + extension, Qt::CaseSensitive))
        path = QStringLiteral("%1.%2").arg(path, extension);
    m_FilePath = path;
    // Must precede both branches, since the caller of an accepted dialog and SaveImage read the
    // members, not the widgets.
    ReadResults();
    if (m_bMovieMode)
        accept();
    else
        SaveImage();
}

void CScreenshotDialog::ReadResults()
{
    m_ImageSize = QSize(m_pImageWidthE->value(), m_pImageHeightE->value());
    m_dPlaybackSpeed = m_pPlaybackSpeedE->value();
    // The box shows Mbit/s and the result is in bit/s: 8.0 becomes 8000000.
    m_nBitRate = qint64(m_pBitRateE->value() * 1.0e6);
    m_nBackgroundMode = m_pBackgroundCB->currentIndex();
    m_bDrawAxes = m_pAxesCB->isChecked();
    m_bDrawAnnotations = m_pAnnotationCB->isChecked();
    m_bDrawScaling = m_pScalingCB->isChecked();
    m_bActiveViewOnly = m_pScreenshotTargetCB->currentIndex() == kActiveViewTarget;
}

SMovieOptions CScreenshotDialog::GetMovieOptions() const
{
    SMovieOptions options;
    options.filePath = m_FilePath;
    options.formatIndex = m_nFormatIndex;
    options.imageSize = m_ImageSize;
    options.playbackSpeed = m_dPlaybackSpeed;
    options.bitRate = m_nBitRate;
    options.backgroundMode = m_nBackgroundMode;
    options.drawAxes = m_bDrawAxes;
    options.drawAnnotations = m_bDrawAnnotations;
    options.drawScaling = m_bDrawScaling;
    options.activeViewOnly = m_bActiveViewOnly;
    return options;
}

void CScreenshotDialog::SaveImage()
{
    CMainWindow *window = CMainWindowFrameSource::FindMainWindow();
    QImage image;
    if (window) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Lets pending events run before the grab, which holds up the event loop.
        QApplication::processEvents();
        image = window->GrabViewImage(m_ImageSize.width(), m_ImageSize.height(), m_nBackgroundMode, m_bDrawAxes,
                                      m_bDrawAnnotations, m_bDrawScaling, m_bActiveViewOnly);
        QApplication::restoreOverrideCursor();
    }
    // A missing main window leaves the image null, so it ends in the same warning as a failed grab
    // or a failed write.
    if (image.isNull() || !image.save(m_FilePath))
        IPromptService::Instance().Warning(this, QStringLiteral("Save Image"),
                                           QStringLiteral("Could not save the screenshot.\nCheck that a view is open "
                                                          "and that the image size is not too large."));
}
