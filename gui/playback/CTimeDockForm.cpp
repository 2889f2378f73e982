/*
 * Builds the widgets of the time dock in code: a 3 x 3 grid of edits, a range slider, a row of
 * playback buttons and an options group, stacked in one column. Three helpers create the edits,
 * buttons and labels and name each one. SetupUi keeps the edits, slider, buttons and option
 * widgets in members, and connects slots by name last, because that step searches the named
 * children.
 */
#include "gui/playback/CTimeDock.h"

#include "foundation/ThemedIcon.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CRangeCurrentSlider.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>

namespace
{
constexpr int kRealNumber = 2;

// The object name lets connectSlotsByName at the end of SetupUi find slots of the form
// on_name_signal. The parent owns the edit, so the caller must not delete it.
CLineEdit *NewEdit(QWidget *parent, const char *name)
{
    auto *edit = new CLineEdit(parent, kRealNumber);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// The fixed size equals the icon size, so a larger icon needs both changed. Name, icon path and
// tool tip pass through fromLatin1 and must stay within Latin-1.
QPushButton *NewButton(QWidget *parent, const char *name, const char *icon, const char *toolTip)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(ThemedIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(30, 30));
    button->setFixedSize(30, 30);
    button->setFlat(true);
    button->setToolTip(QString::fromLatin1(toolTip));
    return button;
}

QLabel *NewLabel(QWidget *parent, const char *name, const char *text)
{
    auto *label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

// Fills the widget members, so code that uses them has to run after it. A second call would build
// another tree and point the members at that one.
void CTimeDock::SetupUi()
{
    setObjectName(QStringLiteral("CTimeDock"));
    setWindowTitle(QStringLiteral("Time"));
    // DockWidgetClosable is left out, so the dock can be moved and floated but has no close
    // button.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    resize(463, 363);
    auto *contents = new QWidget(this);
    auto *grid = new QGridLayout(contents);

    auto *edits = new QGridLayout;
    const char *heads[3][2] = {{"m_pTimeMinT", "Start"}, {"m_pTimeCurT", "Current"}, {"m_pTimeMaxT", "End"}};
    for (int c = 0; c < 3; ++c) {
        QLabel *head = NewLabel(contents, heads[c][0], heads[c][1]);
        head->setAlignment(Qt::AlignCenter);
        edits->addWidget(head, 0, c + 1);
    }
    edits->addWidget(NewLabel(contents, "label", "Index"), 2, 0);
    edits->addWidget(NewLabel(contents, "label_2", "Time Step"), 3, 0);
    edits->addWidget(NewLabel(contents, "label_3", "Physical Time"), 4, 0);
    m_pIndexMinE = NewEdit(contents, "m_pIndexMinE");
    m_pIndexCurE = NewEdit(contents, "m_pIndexCurE");
    m_pIndexMaxE = NewEdit(contents, "m_pIndexMaxE");
    m_pStepMinE = NewEdit(contents, "m_pStepMinE");
    m_pStepCurE = NewEdit(contents, "m_pStepCurE");
    m_pStepMaxE = NewEdit(contents, "m_pStepMaxE");
    m_pTimeMinE = NewEdit(contents, "m_pTimeMinE");
    m_pTimeCurE = NewEdit(contents, "m_pTimeCurE");
    m_pTimeMaxE = NewEdit(contents, "m_pTimeMaxE");
    CLineEdit *rows[3][3] = {{m_pIndexMinE, m_pIndexCurE, m_pIndexMaxE},
                             {m_pStepMinE, m_pStepCurE, m_pStepMaxE},
                             {m_pTimeMinE, m_pTimeCurE, m_pTimeMaxE}};
    // Rows start at 2 to line up with the captions in column 0, and columns at 1 to sit under the
    // heads. For example, m_pStepCurE has r = 1 and c = 1 and lands in row 3, column 2: beside
    // Time Step, below Current.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            edits->addWidget(rows[r][c], r + 2, c + 1);
    for (CLineEdit *edit : {m_pStepMinE, m_pStepCurE, m_pStepMaxE})
        edit->setReadOnly(true);
    grid->addLayout(edits, 0, 0);

    m_pTimeSlider = new CRangeCurrentSlider(contents);
    m_pTimeSlider->setObjectName(QStringLiteral("m_pTimeSlider"));
    grid->addWidget(m_pTimeSlider, 1, 0);

    auto *buttons = new QGridLayout;
    buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    m_pBackB = NewButton(contents, "m_pBackB", ":/Icons/media_previous.png", "Last Frame");
    m_pPauseB = NewButton(contents, "m_pPauseB", ":/Icons/media_pause.png", "Pause");
    m_pPlayB = NewButton(contents, "m_pPlayB", ":/Icons/media_play.png", "Play");
    m_pForwardB = NewButton(contents, "m_pForwardB", ":/Icons/media_forward.png", "Next Frame");
    m_pRecordB = NewButton(contents, "m_pRecordB", ":/Icons/record.png", "Record");
    int column = 1;
    for (QPushButton *button : {m_pBackB, m_pPauseB, m_pPlayB, m_pForwardB, m_pRecordB})
        buttons->addWidget(button, 0, column++);
    // The buttons fill columns 1 to 5, so this spacer takes column 6 and, with the one in column
    // 0, keeps them centred. Another button needs the spacer moved one column on.
    buttons->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 6);
    grid->addLayout(buttons, 2, 0);

    m_pOptionGB = new QGroupBox(QStringLiteral("Options"), contents);
    m_pOptionGB->setObjectName(QStringLiteral("m_pOptionGB"));
    auto *options = new QGridLayout(m_pOptionGB);
    options->addWidget(NewLabel(m_pOptionGB, "m_pSkipT", "Frame Skip"), 0, 0);
    m_pSkipE = NewEdit(m_pOptionGB, "m_pSkipE");
    m_pSkipE->setClearButtonEnabled(false);
    options->addWidget(m_pSkipE, 0, 1);
    m_pSkipCB = new QComboBox(m_pOptionGB);
    m_pSkipCB->setObjectName(QStringLiteral("m_pSkipCB"));
    m_pSkipCB->addItems({QStringLiteral("Index"), QStringLiteral("Time Step"), QStringLiteral("Physical Time")});
    options->addWidget(m_pSkipCB, 0, 2);
    m_pInterpCB = new QCheckBox(QStringLiteral("Enable solution interpolation"), m_pOptionGB);
    m_pInterpCB->setObjectName(QStringLiteral("m_pInterpCB"));
    m_pInterpCB->setIcon(QIcon(QStringLiteral(":/Icons/interpolation.png")));
    options->addWidget(m_pInterpCB, 1, 0, 1, 3);
    m_pTransientCB = new QCheckBox(QStringLiteral("Disable transient data"), m_pOptionGB);
    m_pTransientCB->setObjectName(QStringLiteral("m_pTransientCB"));
    m_pTransientCB->setIcon(QIcon(QStringLiteral(":/Icons/time.png")));
    options->addWidget(m_pTransientCB, 2, 0, 1, 3);
    grid->addWidget(m_pOptionGB, 3, 0);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
    setWidget(contents);

    // The children must exist, be named and descend from the dock by now; a widget created or
    // renamed later gets no automatic connection.
    QMetaObject::connectSlotsByName(this);
}
