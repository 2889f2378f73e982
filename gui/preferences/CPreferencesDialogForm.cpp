// The form of the preferences dialog; the object names are those its slots
// connect by.
#include "gui/preferences/CPreferencesDialog.h"

#include "foundation/ThemedIcon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Names a widget and hands it back with its own type, so creation, naming and assignment fit in
// one expression. The name has to equal the one inside the slot's name, as m_pOKB does in
// on_m_pOKB_clicked.
template <class Widget>
Widget *Named(Widget *widget, const char *name)
{
    widget->setObjectName(name);
    return widget;
}

QLabel *Title(const char *name, const QString &text)
{
    // Created without a parent, like the other page widgets here; the layout it is added to gives
    // it one.
    auto *label = Named(new QLabel(text), name);
    QFont font = label->font();
    font.setPointSize(10);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QSpinBox *SpinBox(const char *name, int minimum, int maximum)
{
    auto *box = Named(new QSpinBox(), name);
    // The range is fixed before values are loaded, and setValue later clamps to it.
    box->setRange(minimum, maximum);
    return box;
}

// The button has no text: its background, set by a style sheet when the page is filled, shows the
// color.
QPushButton *ColorButton(const char *name)
{
    return Named(new QPushButton(), name);
}

QTableWidget *Table(const char *name, const QStringList &columns, int columnWidth)
{
    auto *table = Named(new QTableWidget(), name);
    table->setColumnCount(columns.size());
    table->setHorizontalHeaderLabels(columns);
    // Stops editing for the whole table, including items that keep their default flags. The row
    // count is left to the code that fills the table.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setDefaultSectionSize(columnWidth);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}
} // namespace

// Builds the frame and the four fixed pages. It must finish before slots are connected by name or
// values loaded, since both need the widgets to exist.
void CPreferencesDialog::BuildForm()
{
    setObjectName("CPreferencesDialog");
    resize(833, 610);
    setWindowTitle("Preferences");
    setWindowIcon(QIcon(":/Icons/preferences.png"));
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(true);
    auto *layout = new QGridLayout(this);
    m_pListWidget = Named(new QListWidget(this), "m_pListWidget");
    m_pListWidget->setFixedWidth(150);
    QFont listFont = m_pListWidget->font();
    listFont.setPointSize(9);
    m_pListWidget->setFont(listFont);
    m_pListWidget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    m_pStack = Named(new QStackedWidget(this), "m_pStack");
    layout->addWidget(m_pListWidget, 0, 0);
    // The stack spans columns 1 to 4, which leaves columns 2 to 4 of the row below it for the
    // three buttons.
    layout->addWidget(m_pStack, 0, 1, 1, 4);
    // The expanding spacer fills columns 0 and 1 of the button row and pushes the buttons to the
    // right.
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0, 1, 2);
    m_pApplyB = Named(new QPushButton("Apply", this), "m_pApplyB");
    m_pCancelB = Named(new QPushButton("Cancel", this), "m_pCancelB");
    m_pOKB = Named(new QPushButton("OK", this), "m_pOKB");
    // Apply lands in column 2, Cancel in 3 and OK in 4.
    int column = 2;
    for (QPushButton *button : {m_pApplyB, m_pCancelB, m_pOKB}) {
        button->setFixedWidth(93);
        layout->addWidget(button, 1, column++);
    }
    // The table's order fixes the page indexes. Module pages follow these four, and Apply counts
    // on that with its offset of 4, so a page added here changes that number too.
    const struct
    {
        const char *text;
        const char *icon;
        QWidget *page;
    } pages[] = {
        {"Display", ":/Icons/display.png", BuildDisplayPage()},
        {"Accelerator", ":/Icons/shortcut.png", BuildAcceleratorPage()},
        {"Memory", ":/Icons/memory.png", BuildMemoryPage()},
        {"Remote Servers", ":/Icons/computer.png", BuildRemotePage()},
    };
    // Adding the list entry and the page in the same step keeps row and stack index equal. The
    // stack takes ownership of the page.
    for (const auto &page : pages) {
        m_pListWidget->addItem(new QListWidgetItem(QIcon(page.icon), page.text));
        m_pStack->addWidget(page.page);
    }
}

// Creates the display controls without values; UpdateDisplayPage fills them and ConnectDisplayPage
// binds them. The display options sit in one grid with captions in column 0, editors in column 1
// and check boxes in column 2.
QWidget *CPreferencesDialog::BuildDisplayPage()
{
    auto *page = Named(new QWidget(), "m_pDisplayPage");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Title("label_2", "Display"));
    auto *choices = new QGridLayout();
    choices->addWidget(Named(new QLabel("Theme"), "m_pThemeE"), 0, 0);
    m_pThemeCB = Named(new QComboBox(), "m_pThemeCB");
    m_pThemeCB->setMaximumWidth(200);
    // The preference stores the index, so the order is part of the saved format: 1 means Dark.
    // Inserting an entry in the middle would change the meaning of stored values.
    m_pThemeCB->addItems({"Light", "Dark", "Combinear", "Medize"});
    choices->addWidget(m_pThemeCB, 0, 1);
    choices->addWidget(Named(new QLabel("Default Colormap"), "m_pDefaultColormapT"), 1, 0);
    // Left empty here, because UpdateDisplayPage fills it from ColormapNames each time it runs.
    m_pDefaultColormapCB = Named(new QComboBox(), "m_pDefaultColormapCB");
    m_pDefaultColormapCB->setMaximumWidth(200);
    choices->addWidget(m_pDefaultColormapCB, 1, 1);
    layout->addLayout(choices);

    auto *group = Named(new QGroupBox("OpenGL"), "groupBox");
    // Widgets inside the group inherit its font, so the captions turn bold along with the title.
    QFont bold = group->font();
    bold.setBold(true);
    group->setFont(bold);
    auto *grid = new QGridLayout(group);
    // Captures the grid pointer by value; adding the label to the grid also makes the group its
    // parent.
    const auto label = [grid](int row, int column, const char *name, const QString &text) {
        grid->addWidget(Named(new QLabel(text), name), row, column);
    };
    // Returns the box so that the caller can keep it in its member, which the handlers need.
    const auto check = [grid](int row, const char *name, const QString &text) {
        auto *box = Named(new QCheckBox(text), name);
        grid->addWidget(box, row, 2);
        return box;
    };
    label(0, 0, "m_pBGColorT", "Background Color");
    const char *const backgroundNames[] = {"m_pBGColorB1", "m_pBGColorB2", "m_pBGColorB3"};
    // The buttons take columns 1, 2 and 3 of the first row; index i is also the background color
    // number they edit.
    for (int i = 0; i < 3; ++i) {
        m_pBGColorB[i] = ColorButton(backgroundNames[i]);
        grid->addWidget(m_pBGColorB[i], 0, 1 + i);
    }
    label(1, 0, "m_pHighlightColorT", "Highlight Color");
    m_pHighlightColorB = ColorButton("m_pHighlightColorB");
    grid->addWidget(m_pHighlightColorB, 1, 1);
    m_pHighlightSelectInAnalyze = check(1, "m_pHighlightSelectInAnalyze", "Show Highlight And Selection As Wireframe");
    label(2, 0, "m_pSelectColorT", "Select Color");
    m_pSelectColorB = ColorButton("m_pSelectColorB");
    grid->addWidget(m_pSelectColorB, 2, 1);
    m_pHighlightSelectOutline = check(2, "m_pHighlightSelectOutline", "Show Highlight And Selection As Outline");
    label(3, 0, "m_pOutlineColorT", "Outline Color");
    m_pOutlineColorB = ColorButton("m_pOutlineColorB");
    grid->addWidget(m_pOutlineColorB, 3, 1);
    m_pUseOutlineColorCB = check(3, "m_pUseOutlineColorCB", "Use Outline Color");
    label(4, 0, "m_pAxesColorT", "Axes Color");
    m_pAxesColorB = ColorButton("m_pAxesColorB");
    grid->addWidget(m_pAxesColorB, 4, 1);
    m_pShowAxesCB = check(4, "m_pShowAxesCB", "Show Axes");
    label(5, 0, "m_pPreviewColorT", "Preview Color");
    m_pPreviewColorB = ColorButton("m_pPreviewColorB");
    grid->addWidget(m_pPreviewColorB, 5, 1);
    m_pShowScaling = check(5, "m_pShowScaling", "Show Scaling");
    label(6, 0, "m_pPointSizeB", "Point Size");
    m_pPointSizeE = SpinBox("m_pPointSizeE", 1, 20);
    grid->addWidget(m_pPointSizeE, 6, 1);
    label(6, 2, "m_pLineThicknessT", "Line Thickness");
    m_pLineThicknessE = Named(new QDoubleSpinBox(), "m_pLineThicknessE");
    m_pLineThicknessE->setRange(0.1, 10.0);
    // One decimal allows tenths to be typed, while the arrows move by a whole unit, as from 1.5 to
    // 2.5.
    m_pLineThicknessE->setDecimals(1);
    m_pLineThicknessE->setSingleStep(1.0);
    grid->addWidget(m_pLineThicknessE, 6, 3);
    label(7, 0, "m_pMouseSensitivityT", "Mouse Sensitivity");
    // Counted in hundredths, so the range 1 to 200 stands for factors from 0.01 to 2.00.
    m_pMouseSensitivityE = SpinBox("m_pMouseSensitivityE", 1, 200);
    grid->addWidget(m_pMouseSensitivityE, 7, 1);
    m_pZoomOnMouseCB = check(7, "m_pZoomOnMouseCB", "Zoom On Mouse");
    label(8, 0, "m_pKeyboardSensitivityT", "Keyboard Sensitivity");
    // Uses the same hundredths as the mouse sensitivity, but is stored only when editing ends.
    m_pKeyboardSensitivityE = SpinBox("m_pKeyboardSensitivityE", 1, 200);
    grid->addWidget(m_pKeyboardSensitivityE, 8, 1);
    label(9, 0, "m_pZoomSensitivityT", "Zoom Sensitivity");
    // Unlike the two sensitivities above, this number is stored as it is, without the factor 0.01.
    m_pZoomSensitivityE = SpinBox("m_pZoomSensitivityE", 1, 200);
    grid->addWidget(m_pZoomSensitivityE, 9, 1);
    m_pFlipDirectionCB = check(9, "m_pFlipDirectionCB", "Flip Direction");
    m_pFlipDirectionCB->setToolTip("Flip mouse-wheel zoom direction");
    label(10, 0, "m_pPhantomDetailLevelT", "Phantom Detail Level");
    m_pPhantomDetailLevelCB = Named(new QComboBox(), "m_pPhantomDetailLevelCB");
    m_pPhantomDetailLevelCB->addItems({"Low", "Medium", "High", "Very High"});
    grid->addWidget(m_pPhantomDetailLevelCB, 10, 1);
    label(11, 0, "m_pFontIncT", "Font Size Increase");
    m_pFontIncE = SpinBox("m_pFontIncE", -10, 10);
    grid->addWidget(m_pFontIncE, 11, 1);
    auto *reset = new QHBoxLayout();
    // The stretches on both sides center the button in a row that spans all four grid columns.
    reset->addStretch();
    m_pResetColorsB = Named(new QPushButton("Reset"), "m_pResetColorsB");
    reset->addWidget(m_pResetColorsB);
    reset->addStretch();
    grid->addLayout(reset, 12, 0, 1, 4);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

// Builds the preset choice and a table that only displays the bindings; its rows are made when the
// preferences are loaded.
QWidget *CPreferencesDialog::BuildAcceleratorPage()
{
    auto *page = Named(new QWidget(), "m_pAcceleratorPage");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Title("label_3", "Accelerator"));
    auto *row = new QHBoxLayout();
    row->addWidget(Named(new QLabel("Accelerator Keys"), "m_pAcceleratorKeysT"));
    m_pAcceleratorKeysE = Named(new QComboBox(), "m_pAcceleratorKeysE");
    // The index is the preset number that is stored and passed to GetInputBinding, so the order
    // must match the presets there.
    m_pAcceleratorKeysE->addItems({"Pointwise", "Fieldview", "Gridgen", "Fast", "Tecplot"});
    row->addWidget(m_pAcceleratorKeysE);
    row->addStretch();
    layout->addLayout(row);
    m_pAcceleratorKeysTable = Table("m_pAcceleratorKeysTable", {"Accelerator Name", "Keys"}, 200);
    layout->addWidget(m_pAcceleratorKeysTable);
    return page;
}

// Builds the memory limit, the thread settings and the memory readouts. The limit and the clear
// button are bound by object name, the thread settings in ConnectDisplayPage.
QWidget *CPreferencesDialog::BuildMemoryPage()
{
    auto *page = Named(new QWidget(), "page");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Title("m_pDatabaseLabel_3", "Memory"));
    auto *limit = new QHBoxLayout();
    limit->addWidget(Named(new QLabel("Memory Limit"), "m_pMemoryLimitT"));
    m_pMemoryLimitE = SpinBox("m_pMemoryLimitE", 0, 100);
    m_pMemoryLimitE->setSuffix(" GB");
    // Qt shows this text in place of the minimum, so 0 reads "Unlimited" while 16 reads "16 GB".
    // The minimum must stay 0 for the text to match a stored limit of 0.
    m_pMemoryLimitE->setSpecialValueText("Unlimited");
    limit->addWidget(m_pMemoryLimitE);
    limit->addStretch();
    layout->addLayout(limit);
    m_pMemoryWarn = Named(
        new QLabel("Warning: Low memory limit may result in reduced speed due to memory swap"), "m_pMemoryWarn");
    layout->addWidget(m_pMemoryWarn);
    m_pParallelPrepGB = Named(new QGroupBox("Parallel Surface Preparation"), "m_pParallelPrepGB");
    m_pParallelPrepGB->setCheckable(true);
    // Sets a known start; the stored choice is applied on loading. While the group is unchecked,
    // Qt disables the thread box inside it.
    m_pParallelPrepGB->setChecked(false);
    m_pParallelPrepGB->setToolTip(
        "Prepare the display geometry of several surfaces at the same time on multiple CPU cores. Reading the CGNS "
        "files themselves stays sequential, because the CGNS library is not thread safe.");
    auto *threads = new QHBoxLayout(m_pParallelPrepGB);
    threads->addWidget(Named(new QLabel("Threads"), "m_pParallelThreadsT"));
    // The 8 is a first maximum that loading raises to fit the machine and the stored count. A
    // value of 0 is shown as "Automatic".
    m_pParallelThreadsE = SpinBox("m_pParallelThreadsE", 0, 8);
    m_pParallelThreadsE->setSpecialValueText("Automatic");
    m_pParallelThreadsE->setToolTip("Number of CPU cores to use. Automatic picks a sensible value for this machine.");
    threads->addWidget(m_pParallelThreadsE);
    layout->addWidget(m_pParallelPrepGB);
    auto *info = Named(new QGroupBox("Memory Info"), "groupBox_2");
    auto *grid = new QGridLayout(info);
    // Each row holds the address of a member pointer, so the loop can create the line edit and
    // store it in the dialog.
    const struct
    {
        const char *text;
        const char *name;
        QLineEdit **field;
    } rows[] = {{"Total Memory", "m_pTotalMemoryE", &m_pTotalMemoryE},
                {"Free Memory", "m_pFreeMemoryE", &m_pFreeMemoryE},
                {"Grids & Solutions Memroy", "m_pUsedMemoryE", &m_pUsedMemoryE}};
    int row = 0;
    for (const auto &entry : rows) {
        grid->addWidget(new QLabel(entry.text), row, 0);
        *entry.field = Named(new QLineEdit(), entry.name);
        (*entry.field)->setReadOnly(true);
        // The row number advances only after the caption and its field have both been placed, so
        // they share a row.
        grid->addWidget(*entry.field, row++, 1);
    }
    m_pClearMemoryB = Named(new QPushButton(ThemedIcon(":/Icons/Delete.png"), QString()), "m_pClearMemoryB");
    m_pClearMemoryB->setFlat(true);
    // Row 2 is the last of the three readout rows, so the button stands beside the used memory.
    grid->addWidget(m_pClearMemoryB, 2, 2);
    layout->addWidget(info);
    layout->addStretch();
    return page;
}

// Builds the server table and its two buttons. Activating a table entry opens the editor, so there
// is no separate edit button.
QWidget *CPreferencesDialog::BuildRemotePage()
{
    auto *page = Named(new QWidget(), "page_2");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(Title("m_pDatabaseLabel_4", "Remote Servers"));
    m_pRemoteComputerTable =
        Table("m_pRemoteComputerTable", {"Server Name", "Host", "Port", "User", "Connection Type"}, 120);
    layout->addWidget(m_pRemoteComputerTable);
    auto *buttons = new QHBoxLayout();
    // The stretch in front keeps both buttons at the right edge.
    buttons->addStretch();
    m_pRemoveComputerB = Named(new QPushButton(ThemedIcon(":/Icons/201-minus.png"), QString()), "m_pRemoveComputerB");
    m_pAddComputerB = Named(new QPushButton(ThemedIcon(":/Icons/200-add.png"), QString()), "m_pAddComputerB");
    // The buttons carry an icon and no text, so a small width is enough; remove comes before add.
    for (QPushButton *button : {m_pRemoveComputerB, m_pAddComputerB}) {
        button->setMaximumWidth(28);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    return page;
}
