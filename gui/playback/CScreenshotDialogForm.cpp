/*
 * Builds the dialog's form in code: each row's widgets are created, named, given their ranges and
 * starting values, and placed in a grid, with the check boxes and buttons in layouts below it. The
 * object names are working parts, because the last step connects the slots by them. Item order in
 * the two combo boxes matters as well, since the dialog reads their indices as values.
 */
#include "gui/playback/CScreenshotDialog.h"

#include "gui/playback/CMovieSizeSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{
// The parent owns the widget and deletes it. The name must equal the middle part of the matching
// on_..._signal slot, or that slot is never connected.
template <typename T> T *Named(QWidget *parent, const char *name)
{
    T *widget = new T(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
} // namespace

void CScreenshotDialog::SetupUi()
{
    setObjectName(QStringLiteral("CScreenshotDialog"));
    setWindowTitle(QStringLiteral("Screenshot"));
    setWindowIcon(QIcon(QStringLiteral(":/Icons/camera.png")));
    resize(359, 443);
    auto *top = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    top->addLayout(grid);

    m_pScreenshotTargetT = Named<QLabel>(this, "m_pScreenshotTargetT");
    m_pScreenshotTargetT->setText(QStringLiteral("Screenshot\nTarget"));
    m_pScreenshotTargetCB = Named<QComboBox>(this, "m_pScreenshotTargetCB");
    // The order fixes the meaning of the index: 0 is the window and 1 the active view, as
    // kActiveViewTarget expects.
    m_pScreenshotTargetCB->addItems({QStringLiteral("Entire Window"), QStringLiteral("Active View")});
    grid->addWidget(m_pScreenshotTargetT, 0, 0);
    // Spans columns 1 to 3, because the size row below needs them for width, "x" and height.
    grid->addWidget(m_pScreenshotTargetCB, 0, 1, 1, 3);

    m_pImageSizeT = Named<QLabel>(this, "m_pImageSizeT");
    m_pImageSizeT->setText(QStringLiteral("Image Size"));
    m_pImageWidthE = Named<CMovieSizeSpinBox>(this, "m_pImageWidthE");
    m_pImageHeightE = Named<CMovieSizeSpinBox>(this, "m_pImageHeightE");
    for (QSpinBox *box : {m_pImageWidthE, m_pImageHeightE}) {
        box->setSuffix(QStringLiteral("  [px]"));
        // Raises the boxes from their initial 0 to 1, so a size is never empty.
        box->setRange(1, 10000);
    }
    auto *times = Named<QLabel>(this, "label_2");
    times->setText(QStringLiteral("x"));
    times->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_pImageSizeT, 1, 0);
    grid->addWidget(m_pImageWidthE, 1, 1);
    grid->addWidget(times, 1, 2);
    grid->addWidget(m_pImageHeightE, 1, 3);

    m_pPlaybackSpeedT = Named<QLabel>(this, "m_pPlaybackSpeedT");
    m_pPlaybackSpeedT->setText(QStringLiteral("Playback Speed"));
    m_pPlaybackSpeedE = Named<QDoubleSpinBox>(this, "m_pPlaybackSpeedE");
    m_pPlaybackSpeedE->setRange(0.01, 2.0);
    m_pPlaybackSpeedE->setSingleStep(0.25);
    m_pPlaybackSpeedE->setDecimals(2);
    m_pPlaybackSpeedE->setValue(1.0);
    grid->addWidget(m_pPlaybackSpeedT, 2, 0);
    grid->addWidget(m_pPlaybackSpeedE, 2, 1, 1, 3);

    m_pBitRateT = Named<QLabel>(this, "m_pBitRateT");
    m_pBitRateT->setText(QStringLiteral("Bit Rate"));
    m_pBitRateE = Named<QDoubleSpinBox>(this, "m_pBitRateE");
    m_pBitRateE->setSuffix(QStringLiteral("  [Mbit/s]"));
    // Has to precede setRange, which rounds its bounds to the current decimals: with the default
    // two, the minimum of 0.001 would become 0.
    m_pBitRateE->setDecimals(3);
    m_pBitRateE->setRange(0.001, 250.0);
    m_pBitRateE->setSingleStep(0.5);
    m_pBitRateE->setValue(8.0);
    grid->addWidget(m_pBitRateT, 3, 0);
    grid->addWidget(m_pBitRateE, 3, 1, 1, 3);

    m_pBackgroundT = Named<QLabel>(this, "m_pBackgroundT");
    m_pBackgroundT->setText(QStringLiteral("Background\nColor"));
    m_pBackgroundCB = Named<QComboBox>(this, "m_pBackgroundCB");
    // Must keep the order of ScreenshotBackground_e, whose values are compared with and stored as
    // this index.
    m_pBackgroundCB->addItems({QStringLiteral("Displayed"), QStringLiteral("Custom"), QStringLiteral("Transparent")});
    m_pBackgroundB = Named<QPushButton>(this, "m_pBackgroundB");
    // Carries no text: the constructor colours it as a swatch, and it is visible only while
    // "Custom" is selected.
    m_pBackgroundB->setFixedSize(28, 28);
    auto *background = new QHBoxLayout;
    background->addWidget(m_pBackgroundCB);
    background->addWidget(m_pBackgroundB);
    background->addStretch();
    grid->addWidget(m_pBackgroundT, 4, 0);
    grid->addLayout(background, 4, 1, 1, 3);

    auto *checks = new QGridLayout;
    m_pAxesCB = Named<QCheckBox>(this, "m_pAxesCB");
    m_pAxesCB->setText(QStringLiteral("Draw Axes"));
    m_pAxesCB->setChecked(true);
    m_pAnnotationCB = Named<QCheckBox>(this, "m_pAnnotationCB");
    m_pAnnotationCB->setText(QStringLiteral("Draw Annotations"));
    m_pAnnotationCB->setChecked(true);
    m_pScalingCB = Named<QCheckBox>(this, "m_pScalingCB");
    m_pScalingCB->setText(QStringLiteral("Draw Scaling"));
    // Only a starting value: the constructor replaces this and the axes box with the stored
    // preferences, while annotations stay checked.
    m_pScalingCB->setChecked(true);
    checks->addWidget(m_pAxesCB, 0, 0);
    checks->addWidget(m_pAnnotationCB, 0, 1);
    checks->addWidget(m_pScalingCB, 1, 0);
    top->addLayout(checks);

    // Text and icon are left to SetMovieMode, which the constructor calls after this method.
    m_pSaveImageB = Named<QPushButton>(this, "m_pSaveImageB");
    auto *save = new QHBoxLayout;
    save->addStretch();
    save->addWidget(m_pSaveImageB);
    save->addStretch();
    top->addLayout(save);
    // Takes up spare height, so that Close stays at the bottom edge when the dialog grows.
    top->addStretch();

    m_pCloseB = Named<QPushButton>(this, "m_pCloseB");
    m_pCloseB->setText(QStringLiteral("Close"));
    auto *close = new QHBoxLayout;
    close->addStretch();
    close->addWidget(m_pCloseB);
    top->addLayout(close);

    // Must stay last: it finds only children that already exist and have names. Being last also
    // means that the starting values set above run none of the dialog's slots.
    QMetaObject::connectSlotsByName(this);
}
