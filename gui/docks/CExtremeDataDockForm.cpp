// The form of the extreme-point dock.
#include "gui/docks/CExtremeDataDock.h"

#include "gui/widgets/CTableWidget.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{
// Makes a read-only display field. The placeholder shows while the text is empty, which is how a
// missing extreme appears after ShowExtremes or ResetForm.
QLineEdit *Field(QWidget *parent, const QString &name, const QString &placeholder, bool centred)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setPlaceholderText(placeholder);
    if (centred)
        field->setAlignment(Qt::AlignCenter);
    // The group box around these fields has a bold font that its children inherit, so the weight
    // is put back to 50, which is normal on this scale, where 75 is bold.
    QFont font = field->font();
    font.setWeight(50);
    field->setFont(font);
    return field;
}

QLabel *BoldLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // The weight is set on the label itself, so it does not depend on the font of the parent.
    QFont font = label->font();
    font.setWeight(75);
    label->setFont(font);
    return label;
}

QCheckBox *CheckBox(QWidget *parent, const QString &name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    // Checked before the constructor connects toggled, so this first state is not taken for a
    // user's change.
    box->setChecked(true);
    return box;
}

QPushButton *Button(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    // Callers pass the member's name, so the button can be found with findChild.
    button->setObjectName(name);
    return button;
}
} // namespace

// Has to run once, before the constructor connects signals or fills fields, as it assigns the
// pointers they use. The outer grid has a single column: the variable in row 0, minimum and
// maximum in rows 1 and 2, the appearance in row 3, the table and buttons in row 4.
void CExtremeDataDock::BuildForm()
{
    if (objectName().isEmpty())
        setObjectName("CExtremeDataDock");
    resize(378, 780);
    auto *panel = new QWidget(this);
    panel->setObjectName("m_pPanel");
    auto *grid = new QGridLayout(panel);
    grid->setObjectName("gridLayout_4");

    // Made without a parent; addLayout below hands it to the panel's grid, which then owns it.
    auto *variableLayout = new QGridLayout;
    variableLayout->setObjectName("m_pLayoutVariable");
    m_pVariableT = new QLabel(tr("Extreme Variable"), panel);
    m_pVariableT->setObjectName("m_pVariableT");
    m_pVariableE = new QLineEdit(panel);
    m_pVariableE->setObjectName("m_pVariableE");
    m_pVariableE->setReadOnly(true);
    m_pVariableB = Button(panel, "m_pVariableB", QString());
    // Flat, without text and at most 22 by 22 pixels, so that just the icon shows beside the
    // variable's name.
    m_pVariableB->setFlat(true);
    m_pVariableB->setMaximumSize(22, 22);
    m_pVariableB->setIcon(QIcon(":/Icons/change.png"));
    variableLayout->addWidget(m_pVariableT, 0, 0);
    variableLayout->addWidget(m_pVariableE, 0, 1);
    variableLayout->addWidget(m_pVariableB, 0, 2);
    grid->addLayout(variableLayout, 0, 0);

    const char *const prefixes[2] = {"Min", "Max"};
    const char *const lowPrefixes[2] = {"min", "max"};
    const QString titles[2] = {tr("Minimum Location"), tr("Maximum Location")};
    const char *const axes[3] = {"X", "Y", "Z"};
    const char *const indices[3] = {"I", "J", "K"};
    // k is the index of the member arrays and also builds the object names: k = 0 gives
    // m_pMinGroupBox, m_pMinItemE and m_pMinXE, and in lower case gridLayout_min and
    // label_min_item.
    for (int k = 0; k < 2; ++k) {
        const QString prefix = QString("m_p") + prefixes[k];
        auto *box = new QGroupBox(titles[k], panel);
        box->setObjectName(prefix + "GroupBox");
        QFont font = box->font();
        font.setWeight(75);
        box->setFont(font);
        auto *boxGrid = new QGridLayout(box);
        boxGrid->setObjectName(QString("gridLayout_") + lowPrefixes[k]);
        boxGrid->addWidget(BoldLabel(box, QString("label_%1_item").arg(lowPrefixes[k]), tr("Item")), 0, 0);
        m_pItemE[k] = Field(box, prefix + "ItemE", tr("None"), false);
        boxGrid->addWidget(m_pItemE[k], 0, 1, 1, 3);
        boxGrid->addWidget(BoldLabel(box, prefix + "XYZLabel", tr("XYZ")), 1, 0);
        // Kept in a member, unlike the XYZ label, because ShowExtremes hides the whole IJK row
        // when no item has a structured grid.
        m_pIJKLabel[k] = BoldLabel(box, prefix + "IJKLabel", tr("IJK"));
        boxGrid->addWidget(m_pIJKLabel[k], 2, 0);
        for (int c = 0; c < 3; ++c) {
            m_pXYZE[k][c] = Field(box, prefix + axes[c] + "E", "-", true);
            // Column 0 holds the row's label, so X, Y and Z go to columns 1 to 3, with I, J and K
            // right below them.
            boxGrid->addWidget(m_pXYZE[k][c], 1, c + 1);
            m_pIJKE[k][c] = Field(box, prefix + indices[c] + "E", "-", true);
            boxGrid->addWidget(m_pIJKE[k][c], 2, c + 1);
        }
        // A plain label is enough here: it inherits the bold font of the group box.
        boxGrid->addWidget(new QLabel(tr("Value"), box), 3, 0);
        m_pValueE[k] = Field(box, prefix + "ValueE", "-", true);
        boxGrid->addWidget(m_pValueE[k], 3, 1, 1, 3);
        m_pGroupBox[k] = box;
        grid->addWidget(box, k + 1, 0);
    }

    auto *appearance = new QHBoxLayout;
    appearance->setObjectName("m_pAppearanceLayout");
    m_pSizeLabel = new QLabel(tr("Size"), panel);
    m_pSizeLabel->setObjectName("m_pSizeLabel");
    m_pSizeSB = new QDoubleSpinBox(panel);
    m_pSizeSB->setObjectName("m_pSizeSB");
    m_pSizeSB->setRange(1.0, 50.0);
    // The same 10 that Refresh shows for a point whose size is not positive, so the two belong
    // together.
    m_pSizeSB->setValue(10.0);
    m_pMinColorB = Button(panel, "m_pMinColorB", tr("Min Color"));
    m_pMaxColorB = Button(panel, "m_pMaxColorB", tr("Max Color"));
    m_pShowMinCB = CheckBox(panel, "m_pShowMinCB", tr("Show Min"));
    m_pShowMaxCB = CheckBox(panel, "m_pShowMaxCB", tr("Show Max"));
    m_pShowLabelCB = CheckBox(panel, "m_pShowLabelCB", tr("Labels"));
    for (QWidget *widget : std::initializer_list<QWidget *>{m_pSizeLabel, m_pSizeSB, m_pMinColorB, m_pMaxColorB,
                                                            m_pShowMinCB, m_pShowMaxCB, m_pShowLabelCB})
        appearance->addWidget(widget);
    grid->addLayout(appearance, 3, 0);

    auto *bottom = new QGridLayout;
    bottom->setObjectName("gridLayout_2");
    m_pItemList = new CTableWidget(panel);
    m_pItemList->setObjectName("m_pItemList");
    m_pItemList->setColumnCount(1);
    m_pItemList->setHorizontalHeaderLabels({tr("Examined Items")});
    // The single column stretches over the full width of the table.
    m_pItemList->horizontalHeader()->setStretchLastSection(true);
    // Items can be dropped here but rows cannot be dragged out; the constructor makes the dock the
    // table's drop handler.
    m_pItemList->setDragDropMode(QAbstractItemView::DropOnly);
    m_pItemList->setAcceptDrops(true);
    m_pAddPointB = Button(panel, "m_pAddPointB", tr("Add Point"));
    m_pCloseB = Button(panel, "m_pCloseB", tr("Close"));
    bottom->addWidget(m_pItemList, 0, 0, 1, 3);
    bottom->addWidget(m_pAddPointB, 1, 0);
    // The expanding spacer in the middle column keeps Add Point at the left edge and Close at the
    // right.
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 1);
    bottom->addWidget(m_pCloseB, 1, 2);
    grid->addLayout(bottom, 4, 0);
    // Comes last, because QDockWidget expects its widget to have a layout already; the dock then
    // owns the panel.
    setWidget(panel);
}
