#pragma once

class CLineEdit;
class CRangeSlider;
class QComboBox;
class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

// The widgets of the colormap dialog: a "Colormap" tab (preset, range
// shortcut, minimum and maximum beside a vertical range slider, the preset
// picture, contour count) and a "Legend" tab, above Cancel and OK. The
// object names bind the dialog's slots by name.
struct SColormapDialogForm
{
    QGridLayout *gridLayout_4;
    QTabWidget *m_pTabWidget;
    QWidget *m_pColormapTab;
    QGridLayout *gridLayout_3;
    QGridLayout *gridLayout_2;
    QGridLayout *gridLayout;
    QComboBox *m_pColormapCB;
    QComboBox *m_pRangeCB;
    QLabel *m_pMaxT;
    CLineEdit *m_pMaxE;
    QLabel *m_pMinT;
    CLineEdit *m_pMinE;
    QLabel *m_pContourAmountT;
    QSpinBox *m_pContourAmountE;
    CRangeSlider *m_pSlider;
    QLabel *m_pColormapPic;
    QWidget *m_pLegendTab;
    QGridLayout *gridLayout_6;
    QGroupBox *m_pShowLegendCB;
    QGridLayout *gridLayout_5;
    QLabel *m_pTitleT;
    QLineEdit *m_pTitleE;
    QPushButton *m_pTitleColorB;
    QPushButton *m_pTitleFontB;
    QPushButton *m_pTitleVisibleB;
    QLabel *m_pSubTitleT;
    QLineEdit *m_pSubTitleE;
    QPushButton *m_pSubTitleColorB;
    QPushButton *m_pSubTitleFontB;
    QPushButton *m_pSubTitleVisibleB;
    QLabel *m_pLabelT;
    QSpinBox *m_pLabelE;
    QPushButton *m_pLabelColorB;
    QPushButton *m_pLabelFontB;
    QPushButton *m_pLabelVisibleB;
    QLabel *m_pNumericalFormatT;
    QComboBox *m_pNumericalFormatCB;
    QLabel *m_pFloatingPointT;
    QSpinBox *m_pFloatingPointE;
    QLabel *m_pColorbarWidthT;
    QSpinBox *m_pColorbarWidthE;
    QLabel *m_pColorbarHeightT;
    QSpinBox *m_pColorbarHeightE;
    QLabel *m_pBackgroundT;
    QComboBox *m_pBackgroundCB;
    QPushButton *m_pBackgroundColorB;
    QPushButton *m_pCancelB;
    QPushButton *m_pOKB;

    // Builds the widgets on the dialog and sets their texts.
    void SetupUi(QDialog *dialog);
    void RetranslateUi(QDialog *dialog);
};
