/*
 * Builds the widgets of the colormap dialog in code and writes their texts. SetupUi creates the
 * widgets, places them in two tabs above a button row, and calls RetranslateUi as one of its last
 * steps. Combo entries and tab titles are created empty and filled later by index, so the order of
 * creation here and the order of the texts there must stay in step. Each widget's object name
 * equals its member name, and that name is the key for binding slots. No signals are connected
 * here, and the widgets end up in the dialog's object tree, which deletes them.
 */
#include "gui/dialogs/CColormapDialogForm.h"

#include "foundation/ThemedIcon.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CRangeSlider.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QSpinBox>
#include <QTabWidget>

#include <cfloat>

namespace
{
// Looks the text up under the context "CColormapDialog", which has to match the context in the
// translation catalogue. Qt returns the source text itself when it finds no translation, so a
// missing entry shows up as the literal string.
QString Tr(const char *text)
{
    return QCoreApplication::translate("CColormapDialog", text);
}

// The parent owns the new widget. The name must be spelled like the member, because Qt's binding
// by name looks for on_<name>_<signal>: "m_pOKB" is what leads a click to on_m_pOKB_clicked. A
// misspelt name still compiles but leaves the slot unconnected.
template <class Widget>
Widget *Make(QWidget *parent, const char *name)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A flat button that shows only an icon, at least 28 by 28 pixels. With fixed the maximum equals
// the minimum, so the layout cannot resize it; without it the button may grow sideways.
QPushButton *SmallButton(QWidget *parent, const char *name, const char *icon, bool fixed = true)
{
    auto *button = Make<QPushButton>(parent, name);
    button->setFlat(true);
    button->setIcon(ThemedIcon(QString::fromLatin1(icon)));
    button->setMinimumSize(28, 28);
    if (fixed) {
        button->setMaximumSize(28, 28);
    } else {
        // Minimum lets the width grow past the size hint, while Fixed keeps the height at the
        // hint. The stretch values are relative weights that the layout uses to share out spare
        // room, not pixels.
        QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        policy.setHorizontalStretch(28);
        policy.setVerticalStretch(28);
        button->setSizePolicy(policy);
    }
    return button;
}

// Does not go through Make, since that passes the parent alone and this constructor takes a second
// argument. The lower bound is -DBL_MAX because DBL_MIN is the smallest positive normal number and
// would shut out zero and negative values.
CLineEdit *RealEdit(QWidget *parent, const char *name)
{
    auto *edit = new CLineEdit(parent, 2);
    edit->setObjectName(QString::fromLatin1(name));
    edit->m_dMinimum = -DBL_MAX;
    edit->m_dMaximum = DBL_MAX;
    edit->setFocusPolicy(Qt::StrongFocus);
    return edit;
}
} // namespace

void SColormapDialogForm::SetupUi(QDialog *dialog)
{
    // A name the caller has already given the dialog is kept.
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("CColormapDialog"));
    dialog->resize(362, 570);
    dialog->setWindowIcon(QIcon(QStringLiteral(":/Icons/colormap.ico")));
    gridLayout_4 = new QGridLayout(dialog);
    gridLayout_4->setObjectName(QStringLiteral("gridLayout_4"));
    m_pTabWidget = Make<QTabWidget>(dialog, "m_pTabWidget");

    // The page has no parent yet; addTab below hands it to the tab widget. The same goes for the
    // inner grids, which are adopted when addLayout places them.
    m_pColormapTab = new QWidget();
    m_pColormapTab->setObjectName(QStringLiteral("m_pColormapTab"));
    gridLayout_3 = new QGridLayout(m_pColormapTab);
    gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_pColormapCB = Make<QComboBox>(m_pColormapTab, "m_pColormapCB");
    // The number of placeholders must match the preset list in RetranslateUi, which names them by
    // index. Adding a preset means changing this count, that array and the bound of the loop
    // there.
    for (int i = 0; i < 15; ++i)
        m_pColormapCB->addItem(QString());
    gridLayout->addWidget(m_pColormapCB, 0, 0, 1, 3);
    m_pRangeCB = Make<QComboBox>(m_pColormapTab, "m_pRangeCB");
    // The position of an entry is the index that on_m_pRangeCB_activated receives, so reordering
    // these entries changes what the slot is told.
    m_pRangeCB->addItem(QIcon(QStringLiteral(":/Icons/preferences.png")), QString());
    m_pRangeCB->addItem(QString());
    m_pRangeCB->addItem(QString());
    gridLayout->addWidget(m_pRangeCB, 2, 0, 1, 3);
    m_pMaxT = Make<QLabel>(m_pColormapTab, "m_pMaxT");
    gridLayout->addWidget(m_pMaxT, 3, 0, 1, 2);
    m_pMaxE = RealEdit(m_pColormapTab, "m_pMaxE");
    gridLayout->addWidget(m_pMaxE, 3, 2);
    // The expanding spacer in row 4 takes the spare height, which pushes the maximum to the top of
    // the column and the minimum towards the bottom.
    gridLayout->addItem(new QSpacerItem(17, 91, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 2);
    m_pMinT = Make<QLabel>(m_pColormapTab, "m_pMinT");
    gridLayout->addWidget(m_pMinT, 5, 0, 1, 2);
    m_pMinE = RealEdit(m_pColormapTab, "m_pMinE");
    gridLayout->addWidget(m_pMinE, 5, 2);
    m_pContourAmountT = Make<QLabel>(m_pColormapTab, "m_pContourAmountT");
    gridLayout->addWidget(m_pContourAmountT, 6, 0, 1, 2);
    m_pContourAmountE = Make<QSpinBox>(m_pColormapTab, "m_pContourAmountE");
    // A new spin box holds 0, so setting the range also lifts its value to 2. Later values are
    // clamped the same way: setting 600 would give 512.
    m_pContourAmountE->setRange(2, 512);
    gridLayout->addWidget(m_pContourAmountE, 6, 2);
    gridLayout_2->addLayout(gridLayout, 0, 0);
    m_pSlider = Make<CRangeSlider>(m_pColormapTab, "m_pSlider");
    m_pSlider->setOrientation(Qt::Vertical);
    gridLayout_2->addWidget(m_pSlider, 0, 1);
    m_pColormapPic = Make<QLabel>(m_pColormapTab, "m_pColormapPic");
    m_pColormapPic->setMinimumSize(35, 0);
    // 16777215 is Qt's own limit for a widget's size, which means no maximum height; the width is
    // pinned to 35 by the equal minimum and maximum.
    m_pColormapPic->setMaximumSize(35, 16777215);
    // The pixmap is stretched to the label, so the picture follows the height of the tab instead
    // of keeping its own size.
    m_pColormapPic->setScaledContents(true);
    gridLayout_2->addWidget(m_pColormapPic, 0, 2);
    gridLayout_3->addLayout(gridLayout_2, 0, 0);
    m_pTabWidget->addTab(m_pColormapTab, QString());

    m_pLegendTab = new QWidget();
    m_pLegendTab->setObjectName(QStringLiteral("m_pLegendTab"));
    gridLayout_6 = new QGridLayout(m_pLegendTab);
    gridLayout_6->setObjectName(QStringLiteral("gridLayout_6"));
    m_pShowLegendCB = Make<QGroupBox>(m_pLegendTab, "m_pShowLegendCB");
    m_pShowLegendCB->setFlat(true);
    // A checkable group box disables its children while it is unchecked, so all the legend
    // controls below grey out without further code. That is why they are created as children of
    // this box and not of the tab page.
    m_pShowLegendCB->setCheckable(true);
    gridLayout_5 = new QGridLayout(m_pShowLegendCB);
    gridLayout_5->setObjectName(QStringLiteral("gridLayout_5"));
    QWidget *box = m_pShowLegendCB;
    m_pTitleT = Make<QLabel>(box, "m_pTitleT");
    m_pTitleE = Make<QLineEdit>(box, "m_pTitleE");
    m_pTitleColorB = SmallButton(box, "m_pTitleColorB", ":/Icons/color.png");
    m_pTitleFontB = SmallButton(box, "m_pTitleFontB", ":/Icons/font.png");
    // The last argument lets this button and the one for the subtitle widen with the last grid
    // column; the label's button in the same column stays at 28 pixels.
    m_pTitleVisibleB = SmallButton(box, "m_pTitleVisibleB", ":/Icons/visible.png", false);
    m_pSubTitleT = Make<QLabel>(box, "m_pSubTitleT");
    m_pSubTitleE = Make<QLineEdit>(box, "m_pSubTitleE");
    m_pSubTitleColorB = SmallButton(box, "m_pSubTitleColorB", ":/Icons/color.png");
    m_pSubTitleFontB = SmallButton(box, "m_pSubTitleFontB", ":/Icons/font.png");
    m_pSubTitleVisibleB = SmallButton(box, "m_pSubTitleVisibleB", ":/Icons/visible.png", false);
    m_pLabelT = Make<QLabel>(box, "m_pLabelT");
    m_pLabelE = Make<QSpinBox>(box, "m_pLabelE");
    m_pLabelE->setRange(1, 100);
    m_pLabelColorB = SmallButton(box, "m_pLabelColorB", ":/Icons/color.png");
    m_pLabelFontB = SmallButton(box, "m_pLabelFontB", ":/Icons/font.png");
    m_pLabelVisibleB = SmallButton(box, "m_pLabelVisibleB", ":/Icons/visible.png");
    m_pNumericalFormatT = Make<QLabel>(box, "m_pNumericalFormatT");
    m_pNumericalFormatCB = Make<QComboBox>(box, "m_pNumericalFormatCB");
    m_pNumericalFormatCB->addItem(QString());
    m_pNumericalFormatCB->addItem(QString());
    m_pFloatingPointT = Make<QLabel>(box, "m_pFloatingPointT");
    // No range is set here, so Qt's default of 0 to 99 applies until someone changes it.
    m_pFloatingPointE = Make<QSpinBox>(box, "m_pFloatingPointE");
    m_pColorbarWidthT = Make<QLabel>(box, "m_pColorbarWidthT");
    m_pColorbarWidthE = Make<QSpinBox>(box, "m_pColorbarWidthE");
    m_pColorbarWidthE->setRange(1, 5000);
    m_pColorbarHeightT = Make<QLabel>(box, "m_pColorbarHeightT");
    m_pColorbarHeightE = Make<QSpinBox>(box, "m_pColorbarHeightE");
    m_pColorbarHeightE->setRange(1, 5000);
    m_pBackgroundT = Make<QLabel>(box, "m_pBackgroundT");
    m_pBackgroundCB = Make<QComboBox>(box, "m_pBackgroundCB");
    for (int i = 0; i < 3; ++i)
        m_pBackgroundCB->addItem(QString());
    m_pBackgroundColorB = SmallButton(box, "m_pBackgroundColorB", ":/Icons/color.png");
    // The position in this table is the cell in the grid: m_pBackgroundColorB at [7][2] lands in
    // row 7, column 2, under the other colour buttons. nullptr leaves a cell empty. The table
    // copies the pointers, so it must come after the widgets are created. A further row needs a
    // larger array, a larger loop bound and a new row for the spacer below.
    QWidget *rows[8][5] = {
        {m_pTitleT, m_pTitleE, m_pTitleColorB, m_pTitleFontB, m_pTitleVisibleB},
        {m_pSubTitleT, m_pSubTitleE, m_pSubTitleColorB, m_pSubTitleFontB, m_pSubTitleVisibleB},
        {m_pLabelT, m_pLabelE, m_pLabelColorB, m_pLabelFontB, m_pLabelVisibleB},
        {m_pNumericalFormatT, m_pNumericalFormatCB, nullptr, nullptr, nullptr},
        {m_pFloatingPointT, m_pFloatingPointE, nullptr, nullptr, nullptr},
        {m_pColorbarWidthT, m_pColorbarWidthE, nullptr, nullptr, nullptr},
        {m_pColorbarHeightT, m_pColorbarHeightE, nullptr, nullptr, nullptr},
        {m_pBackgroundT, m_pBackgroundCB, m_pBackgroundColorB, nullptr, nullptr}};
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (rows[r][c])
                gridLayout_5->addWidget(rows[r][c], r, c);
        }
    }
    // Sits in the row after the last table row and absorbs the spare height, so the controls stay
    // packed at the top.
    gridLayout_5->addItem(new QSpacerItem(20, 155, QSizePolicy::Minimum, QSizePolicy::Expanding), 8, 1);
    gridLayout_6->addWidget(m_pShowLegendCB, 0, 0);
    m_pTabWidget->addTab(m_pLegendTab, QString());
    gridLayout_4->addWidget(m_pTabWidget, 0, 0, 1, 3);
    // Takes the spare width in column 0 and so keeps Cancel and OK at the right edge; the tab
    // widget above spans all three columns.
    gridLayout_4->addItem(new QSpacerItem(28, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
    m_pCancelB = Make<QPushButton>(dialog, "m_pCancelB");
    gridLayout_4->addWidget(m_pCancelB, 1, 1);
    m_pOKB = Make<QPushButton>(dialog, "m_pOKB");
    m_pOKB->setFocusPolicy(Qt::StrongFocus);
    // Return presses OK unless another auto-default button has the focus.
    m_pOKB->setDefault(true);
    gridLayout_4->addWidget(m_pOKB, 1, 2);

    // Each call places its second widget right after its first, so the calls form a chain only in
    // this order: preset, maximum, minimum, slider.
    QWidget::setTabOrder(m_pColormapCB, m_pMaxE);
    QWidget::setTabOrder(m_pMaxE, m_pMinE);
    QWidget::setTabOrder(m_pMinE, m_pSlider);
    // Has to follow the creation of all widgets, combo entries and tabs, since it dereferences the
    // members and addresses entries by index.
    RetranslateUi(dialog);
    m_pTabWidget->setCurrentIndex(0);
    m_pRangeCB->setCurrentIndex(0);
}

// Writes texts into widgets that already exist and adds no entries, so SetupUi must have run
// first. Replacing the text of a combo entry in place leaves the current index as it was.
void SColormapDialogForm::RetranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(Tr("Colormap"));
    // The order is the order of the combo box entries: index 3 shows the translation of
    // "COLORMAP_JET". Without a translation the key itself is shown.
    const char *const presets[] = {"COLORMAP_BLANK", "COLORMAP_GRAY",   "COLORMAP_HSV",   "COLORMAP_JET",
                                   "COLORMAP_HOT",   "COLORMAP_RAINBOW", "COLORMAP_BTY",   "COLORMAP_BTC",
                                   "COLORMAP_NASA1", "COLORMAP_NASA2",  "COLORMAP_ZEBRA", "COLORMAP_RED",
                                   "COLORMAP_GREEN", "COLORMAP_BLUE",   "COLORMAP_LINEAR"};
    // The count guards the combo box and the 15 guards the array, so neither is read past its end
    // if the two differ.
    for (int i = 0; i < m_pColormapCB->count() && i < 15; ++i)
        m_pColormapCB->setItemText(i, Tr(presets[i]));
    m_pRangeCB->setItemText(0, Tr("Set Range ..."));
    m_pRangeCB->setItemText(1, Tr("Global"));
    m_pRangeCB->setItemText(2, Tr("Selected Item(s)"));
    m_pMaxT->setText(Tr("Max"));
    m_pMaxE->setText(QString());
    m_pMinT->setText(Tr("Min"));
    m_pContourAmountT->setText(Tr("Contours"));
    m_pColormapPic->setText(QString());
    m_pTabWidget->setTabText(0, Tr("Colormap"));
    m_pTabWidget->setTabText(1, Tr("Legend"));
    m_pShowLegendCB->setTitle(Tr("Show Legend"));
    m_pTitleT->setText(Tr("Title"));
    m_pTitleE->setToolTip(Tr("Headline text"));
    m_pTitleE->setPlaceholderText(Tr("Variable Name"));
    m_pSubTitleT->setText(Tr("Object"));
    m_pSubTitleE->setPlaceholderText(Tr("Object Name"));
    m_pLabelT->setText(Tr("Labels"));
    m_pLabelE->setToolTip(Tr("Number of labels"));
    // The line break keeps the label column narrow. It is part of the lookup key, so a translation
    // has to be entered for the text including the break.
    m_pNumericalFormatT->setText(Tr("Numerical\nFormat"));
    m_pNumericalFormatCB->setItemText(0, Tr("Floating Point"));
    m_pNumericalFormatCB->setItemText(1, Tr("Exponential"));
    m_pNumericalFormatCB->setToolTip(Tr("Choose labels' numerical format"));
    m_pFloatingPointT->setText(Tr("Floating\nPoint"));
    m_pFloatingPointE->setToolTip(Tr("Choose floating points amount"));
    m_pColorbarWidthT->setText(Tr("Colorbar\nWidth"));
    m_pColorbarWidthE->setToolTip(Tr("Set colorbar width"));
    m_pColorbarHeightT->setText(Tr("Colorbar\nHeight"));
    m_pColorbarHeightE->setToolTip(Tr("Set colorbar height"));
    m_pBackgroundT->setText(Tr("Background"));
    m_pBackgroundCB->setItemText(0, Tr("None"));
    m_pBackgroundCB->setItemText(1, Tr("Solid"));
    m_pBackgroundCB->setItemText(2, Tr("Outline"));
    m_pBackgroundCB->setToolTip(Tr("Set annotation background"));
    for (QPushButton *button : {m_pTitleColorB, m_pTitleFontB, m_pTitleVisibleB, m_pSubTitleColorB, m_pSubTitleFontB,
                                m_pSubTitleVisibleB, m_pLabelColorB, m_pLabelFontB, m_pLabelVisibleB,
                                m_pBackgroundColorB})
        button->setText(QString());
    // Holds the untranslated tips; the loop below translates them when it sets them, so each call
    // uses the language then in force.
    const struct
    {
        QPushButton *button;
        const char *tip;
    } tips[] = {{m_pTitleColorB, "Set headline color"},    {m_pTitleFontB, "Set headline font"},
                {m_pTitleVisibleB, "Show / hide headline"}, {m_pSubTitleColorB, "Set headline color"},
                {m_pSubTitleFontB, "Set headline font"},    {m_pSubTitleVisibleB, "Show / hide headline"},
                {m_pLabelColorB, "Set label color"},        {m_pLabelFontB, "Set label font"},
                {m_pLabelVisibleB, "Show / hide label"}};
    for (const auto &t : tips)
        t.button->setToolTip(Tr(t.tip));
    m_pCancelB->setText(Tr("Cancel"));
    m_pOKB->setText(Tr("OK"));
}
