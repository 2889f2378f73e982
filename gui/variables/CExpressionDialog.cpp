/*
 * Builds a dialog for formula variables and keeps a live compile check beside the text being
 * typed. Setup copies a variable into the widgets, and the tree refresh then lists the variables a
 * formula may use and builds the name table that the check compiles against. Tree rows, math
 * buttons and operator buttons all end in InsertText, whose edit triggers the preview through
 * textChanged. OK repeats the check, stores the variable and writes valid results to the
 * preferences. The comparison switches change how references are written, so the tree and name
 * table have to be rebuilt before each check that follows a switch.
 */
#include "gui/variables/CExpressionDialog.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/formula/FormulaHelp.h"
#include "data/variables/CExpressionVariable.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/CustomVariableLists.h"
#include "data/variables/VariableFormulaCheck.h"
#include "foundation/IPromptService.h"
#include "gui/variables/CVariableTreeItem.h"
#include "gui/variables/FormulaCheckMessage.h"
#include "gui/variables/VariableTreeRows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <QMap>
#include <QSet>

namespace {

// A button of the math box: what it inserts and how far the cursor then
// moves back, into the brackets.
struct SMathButton
{
    // Becomes the button's object name, from which Qt finds the slot on_<name>_clicked. An entry
    // without a matching slot gives a button that does nothing, and a null name leaves its grid
    // cell empty.
    const char *name;
    // Read as UTF-8, unlike the other strings, because the root sign is not Latin-1.
    const char *caption;
    const char *toolTip;
    const char *text;
    // Counted from the end of the inserted text. "sqrt()" with 1 puts the cursor between the
    // brackets; "pow(,)" is 6 characters long, so 2 puts it at position 4, between the bracket and
    // the comma.
    int back;
};

// Row by row as the box shows them.
const SMathButton MathButtons[4][5] = {
    {{"m_pDevideB", "/", "", "/", 0},
     {"m_pMultiplyB", "*", "", "*", 0},
     {"m_pMinusB", "-", "", "-", 0},
     {"m_pPlusB", "+", "", "+", 0},
     {"m_pPiB", "Pi", "", "pi", 0}},
    {{"m_pOpenBracketB", "(", "", "(", 0},
     {"m_pCloseBracketB", ")", "", ")", 0},
     {"m_pSqrtB", "\u221a", "", "sqrt()", 1},
     {"m_pPowB", "pow", "", "pow(,)", 2},
     {"m_pExpB", "exp", "", "exp()", 1}},
    {{"m_pSinB", "sin", "Sinus (rad)", "sin()", 1},
     {"m_pCosB", "cos", "Cosine (rad)", "cos()", 1},
     {"m_pTanB", "tan", "Tangent (rad)", "tan()", 1},
     {"m_pLogB", "log", "", "log()", 1},
     {"m_pAbsB", "abs", "", "abs()", 1}},
    {{"m_pMinB", "min", "", "min(,)", 2},
     {"m_pMaxB", "max", "", "max(,)", 2},
     {"m_pCeilB", "ceil", "", "ceil()", 1},
     {"m_pFloorB", "floor", "", "floor()", 1},
     {nullptr, nullptr, nullptr, nullptr, 0}},
};

// Keys of the dynamic properties that carry an entry's text and cursor offset on its button.
// BuildMathBox writes them and InsertButtonText reads them, so one handler body serves all the
// math buttons.
const char *const InsertTextProperty = "insertText";
const char *const BackProperty = "insertBack";

const QString VectorToolTip = QStringLiteral("Vector - use mag(), dot(), x()/y()/z() to get a scalar");

// The object name has to be set before connectSlotsByName runs, or a button's on_..._clicked slot
// is never connected. The parent owns the button.
QPushButton *MakePushButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// The variable of the candidate id when the tree may offer it; the edited
// variable's dependents are never offered.
const IVariable *Candidate(qint64 id, qint64 editedId, const QSet<qint64> &editedDependents, qint32 dataLocation,
                           bool timeCompare)
{
    const CVariableManager *registry = CVariableManager::Instance();
    // An id of -1 means no variable. The edited variable is left out too, since a formula that
    // refers to itself could not be evaluated.
    const IVariable *variable = id == -1 || id == editedId ? nullptr : registry->FindVariable(id);
    if (!variable || variable->GetValueKind() == 2)
        return nullptr;
    const QString name = variable->GetName();
    // References are written as <name>, so a name that holds an angle bracket itself could not be
    // told apart from the delimiters.
    if (name.contains(QLatin1Char('<')) || name.contains(QLatin1Char('>')))
        return nullptr;
    if (timeCompare && name.contains(QLatin1Char('@')))
        return nullptr;
    // Using a variable that already depends on the edited one would close a cycle.
    if (editedDependents.contains(id))
        return nullptr;
    // Location 0 fits every dialog; any other location has to equal the one being edited. For a
    // dialog of location 1, variables of 0 and 1 pass and those of 2 do not.
    if (variable->GetDataLocation() != dataLocation && variable->GetDataLocation() != 0)
        return nullptr;
    return variable;
}

CVariableTreeItem *MakeInputItem(const IVariable &variable, int group, const QString &prefix)
{
    auto *item = new CVariableTreeItem(group);
    // Enabled but not selectable: the row can still be activated, which is all that inserting
    // needs.
    item->setFlags(Qt::ItemIsEnabled);
    item->setText(0, variable.GetName());
    // The status tip doubles as the text that activating the row inserts. Prefix "3@" and name "p"
    // give "<3@p>", an empty prefix gives "<p>". Both values go into one arg call, so a percent
    // sign in a name is not taken for a placeholder.
    item->setData(0, Qt::StatusTipRole, QStringLiteral("<%1%2>").arg(prefix, variable.GetName()));
    QStringList tips;
    // A vector keeps its own icon and only gains a badge when it has a tool tip, while any other
    // kind shows the plain warning icon. The tool tip then holds the vector hint first and the
    // variable's own text on the next line.
    if (variable.GetValueKind() == 1) {
        const QIcon vector(QStringLiteral(":/Icons/vector.png"));
        item->setIcon(0, variable.HasToolTip() ? WarningBadgeIcon(vector) : vector);
        tips.append(VectorToolTip);
    } else if (variable.HasToolTip()) {
        item->setIcon(0, WarningIcon());
    }
    if (variable.HasToolTip())
        tips.append(variable.GetToolTip());
    if (!tips.isEmpty())
        item->setToolTip(0, tips.join(QLatin1Char('\n')));
    return item;
}

} // namespace

// The order matters: the operator groups go into a layout that BuildForm creates, and
// connectSlotsByName finds only children that already exist with their object names set.
CExpressionDialog::CExpressionDialog(QWidget *parent) : QDialog(parent)
{
    BuildForm();
    BuildOperatorGroups();
    connect(m_pExpressionT, &QTextEdit::textChanged, this, &CExpressionDialog::updateResultPreview);
    QMetaObject::connectSlotsByName(this);
}

void CExpressionDialog::BuildForm()
{
    setObjectName(QStringLiteral("CExpressionDialog"));
    resize(850, 505);
    setWindowIcon(QIcon(QStringLiteral(":/Icons/Annotation.png")));

    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_5"));
    auto *nameLabel = new QLabel(QStringLiteral("Variable Name"), this);
    nameLabel->setObjectName(QStringLiteral("m_pVariableNameT"));
    outer->addWidget(nameLabel, 0, 0);
    m_pVariableNameE = new QLineEdit(this);
    m_pVariableNameE->setObjectName(QStringLiteral("m_pVariableNameE"));
    outer->addWidget(m_pVariableNameE, 0, 1);

    auto *body = new QGridLayout();
    body->setObjectName(QStringLiteral("gridLayout_4"));
    outer->addLayout(body, 1, 0, 1, 2);
    m_pInputTree = new QTreeWidget(this);
    m_pInputTree->setObjectName(QStringLiteral("m_pInputTree"));
    m_pInputTree->setColumnCount(1);
    m_pInputTree->headerItem()->setText(0, QStringLiteral("Parameters"));
    m_pInputTree->headerItem()->setIcon(0, QIcon(QStringLiteral(":/images/in.png")));
    body->addWidget(m_pInputTree, 0, 0, 3, 1);

    auto *editor = new QGridLayout();
    editor->setObjectName(QStringLiteral("gridLayout_2"));
    body->addLayout(editor, 0, 1, 1, 3);
    auto *expressionLabel = new QLabel(QStringLiteral("Expression"), this);
    expressionLabel->setObjectName(QStringLiteral("label"));
    QFont bold = expressionLabel->font();
    bold.setWeight(75);
    expressionLabel->setFont(bold);
    editor->addWidget(expressionLabel, 0, 0);
    m_pSimulationCompareCB = new QCheckBox(QStringLiteral("Enable Simulation Comparison"), this);
    m_pSimulationCompareCB->setObjectName(QStringLiteral("m_pSimulationCompareCB"));
    m_pSimulationCompareCB->setIcon(QIcon(QStringLiteral(":/Icons/compare.png")));
    editor->addWidget(m_pSimulationCompareCB, 0, 1);
    m_pTimeCompareCB = new QCheckBox(QStringLiteral("Enable Time Comparison"), this);
    m_pTimeCompareCB->setObjectName(QStringLiteral("m_pTimeCompareCB"));
    m_pTimeCompareCB->setIcon(QIcon(QStringLiteral(":/Icons/time.png")));
    editor->addWidget(m_pTimeCompareCB, 0, 2);
    editor->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    m_pExpressionT = new QTextEdit(this);
    m_pExpressionT->setObjectName(QStringLiteral("m_pExpressionT"));
    // Pasted text loses its formatting, so the editor holds just the characters that toPlainText
    // hands to the compiler.
    m_pExpressionT->setAcceptRichText(false);
    m_pExpressionT->setPlaceholderText(QStringLiteral("Enter Expression"));
    editor->addWidget(m_pExpressionT, 1, 0, 1, 4);
    m_pResultT = new QLabel(this);
    m_pResultT->setObjectName(QStringLiteral("m_pResultT"));
    // Plain text keeps the label from reading a reference such as <p> in a message as an HTML tag
    // and swallowing it.
    m_pResultT->setTextFormat(Qt::PlainText);
    m_pResultT->setWordWrap(true);
    editor->addWidget(m_pResultT, 2, 0, 1, 4);

    // Left empty here; BuildOperatorGroups fills it with one box for each group and the Advanced
    // button.
    m_pOperatorsL = new QVBoxLayout();
    m_pOperatorsL->setObjectName(QStringLiteral("m_pOperatorsL"));
    m_pOperatorsL->setSpacing(4);
    m_pOperatorsL->setContentsMargins(0, 0, 0, 0);
    body->addLayout(m_pOperatorsL, 1, 1, 2, 1);
    body->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    auto *math = new QGroupBox(QStringLiteral("Math"), this);
    math->setObjectName(QStringLiteral("m_pMathGB"));
    auto *mathLayout = new QGridLayout(math);
    mathLayout->setObjectName(QStringLiteral("gridLayout_3"));
    mathLayout->setSpacing(3);
    mathLayout->setContentsMargins(4, 4, 4, 4);
    BuildMathBox(mathLayout);
    body->addWidget(math, 1, 3, 2, 1);

    auto *buttons = new QGridLayout();
    buttons->setObjectName(QStringLiteral("gridLayout"));
    outer->addLayout(buttons, 2, 0, 1, 2);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    m_pCancelB = MakePushButton(this, QStringLiteral("m_pCancelB"), QStringLiteral("Cancel"));
    buttons->addWidget(m_pCancelB, 0, 2);
    m_pOKB = MakePushButton(this, QStringLiteral("m_pOKB"), QStringLiteral("OK"));
    m_pOKB->setDefault(true);
    buttons->addWidget(m_pOKB, 0, 3);
}

void CExpressionDialog::BuildMathBox(QGridLayout *layout)
{
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            const SMathButton &entry = MathButtons[row][column];
            if (!entry.name)
                continue;
            // The layout must already be installed on the group box, because the box is reached
            // through parentWidget and becomes the parent of the buttons.
            QPushButton *button = MakePushButton(layout->parentWidget(), QString::fromLatin1(entry.name),
                                                 QString::fromUtf8(entry.caption));
            button->setFixedSize(40, 40);
            button->setToolTip(QString::fromLatin1(entry.toolTip));
            button->setProperty(InsertTextProperty, QString::fromLatin1(entry.text));
            button->setProperty(BackProperty, entry.back);
            layout->addWidget(button, row, column);
        }
    }
}

void CExpressionDialog::BuildOperatorGroups()
{
    QGroupBox *box = nullptr;
    QGridLayout *layout = nullptr;
    int count = 0;
    QString group;
    for (const SFormulaHelpEntry &entry : FormulaHelpText()) {
        // A new box starts whenever the group name changes, so entries of one group have to be
        // adjacent; a name that returns later would get a second box. Testing the box as well
        // makes the first entry open one even if its group name is empty.
        if (!box || entry.groupName != group) {
            group = entry.groupName;
            box = new QGroupBox(group, this);
            layout = new QGridLayout(box);
            layout->setSpacing(3);
            layout->setContentsMargins(6, 4, 6, 4);
            m_pOperatorsL->addWidget(box);
            // The first entry of a group decides for the whole box. Hiding it explicitly keeps it
            // hidden when the dialog is shown, until SetAdvancedVisible turns it on.
            if (entry.advanced) {
                box->hide();
                m_AdvancedBoxes.append(box);
            }
            count = 0;
        }
        auto *button = new QPushButton(entry.name, box);
        button->setToolTip(entry.description);
        const QString signature = entry.signature;
        // Steps back over the closing bracket and each comma: "f(,)" has one comma, so 2 steps
        // lead from position 4 to position 2, right behind the opening bracket. This holds only
        // for signatures with nothing but commas between the brackets.
        const int back = signature.count(QLatin1Char(',')) + 1;
        // Signature and offset are captured by value, since the click comes long after the loop's
        // variables are gone.
        connect(button, &QPushButton::clicked, this, [this, signature, back] { InsertText(signature, back); });
        // Three buttons to a row: the fifth of a group, with count 4, lands in row 1, column 1.
        layout->addWidget(button, count / 3, count % 3);
        ++count;
    }
    m_pAdvancedB = new QPushButton(QStringLiteral("Advanced"), this);
    m_pAdvancedB->setObjectName(QStringLiteral("m_pAdvancedB"));
    m_pAdvancedB->setCheckable(true);
    m_pAdvancedB->setToolTip(QStringLiteral("Show the tensor operators the other groups are built from"));
    connect(m_pAdvancedB, &QPushButton::toggled, this, &CExpressionDialog::SetAdvancedVisible);
    m_pOperatorsL->addWidget(m_pAdvancedB);
    m_pOperatorsL->addStretch();
    // Comes last so that the whole form, operator buttons included, exists when the dialog is
    // passed on.
    CPreferences::Instance().ApplyFontIncrease(this, false);
}

void CExpressionDialog::SetAdvancedVisible(bool visible)
{
    for (QWidget *box : qAsConst(m_AdvancedBoxes))
        box->setVisible(visible);
    m_pAdvancedB->setText(visible ? QStringLiteral("Hide advanced") : QStringLiteral("Advanced"));
    // Fits the dialog to its new size hint, so it shrinks again when the boxes are hidden; a size
    // the user dragged is given up.
    adjustSize();
}

// Has to run before the dialog is used, as the tree and the name table are empty until then. The
// ids are stored first because the tree refresh reads them from the members.
void CExpressionDialog::Setup(qint64 simulationId, qint32 dataLocation, qint64 variableId, bool readOnly)
{
    m_nSimulationId = simulationId;
    m_nDataLocation = dataLocation;
    m_nVariableId = variableId;
    setWindowTitle(readOnly ? QStringLiteral("Show Variable") : QStringLiteral("Edit Variable"));

    m_pVariableNameE->setReadOnly(readOnly);
    m_pExpressionT->setReadOnly(readOnly);
    m_pOKB->setEnabled(!readOnly);
    m_pSimulationCompareCB->setEnabled(!readOnly);
    m_pTimeCompareCB->setEnabled(!readOnly);
    m_pInputTree->setEnabled(!readOnly);
    // Reaches the math, operator and Advanced buttons, however deeply nested. Cancel stays enabled
    // so that a read-only dialog can still be closed with it.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        if (button != m_pCancelB)
            button->setEnabled(!readOnly);
    }

    const IVariable *variable = CVariableManager::Instance()->FindVariable(variableId);
    const QVector<qint64> simulations = variable ? variable->GetSimulationIds() : QVector<qint64>();
    // Comparison is on when the variable draws on several simulations or on a single foreign one.
    // Opened for simulation 3, the ids {3} or none leave it off, while {5} and {3, 5} turn it on.
    const bool simulationCompare =
        simulations.size() > 1 || (simulations.size() == 1 && simulations.first() != simulationId);
    // setChecked does not emit clicked, so the switch slots stay quiet here and the tree has to be
    // refreshed explicitly below, once both boxes are set.
    m_pSimulationCompareCB->setChecked(simulationCompare);
    m_pTimeCompareCB->setChecked(variable && variable->HasTimedInputs());
    m_pVariableNameE->setText(variable ? variable->GetName() : QString());
    // The preview that setting the text runs compiles against the tree's names.
    RefreshInputTree();
    // The formula is fetched with the same switches the boxes show, so its references are written
    // the way the tree and the check expect them.
    m_pExpressionT->setPlainText(variable ? variable->GetFormula(simulationCompare, m_pTimeCompareCB->isChecked())
                                          : QString());
}

void CExpressionDialog::RefreshInputTree()
{
    m_pInputTree->clear();
    // A double click activates a row and inserts its reference, so it must not fold the tree as
    // well.
    m_pInputTree->setExpandsOnDoubleClick(false);
    const bool simulationCompare = m_pSimulationCompareCB->isChecked();
    const bool timeCompare = m_pTimeCompareCB->isChecked();
    const CSimulationManager *simulations = CSimulationManager::Instance();
    QVector<qint64> listedSimulations{m_nSimulationId};
    // Comparison lists the manager's simulations followed by id -1. Where no simulation is found
    // for an id, the rows take the prefix "0@" and the heading "(0): Compare".
    if (simulationCompare)
        listedSimulations = simulations->GetSimulationIds() << -1;

    m_ListedIds.clear();
    // Collected once and turned into a set, because every candidate of every simulation is tested
    // against it.
    const QVector<qint64> dependents = CVariableManager::Instance()->DependentIds(m_nVariableId, true);
    const QSet<qint64> editedDependents(dependents.begin(), dependents.end());
    for (int position = 0; position < listedSimulations.size(); ++position) {
        const qint64 simulationId = listedSimulations.at(position);
        const ISimulation *simulation = simulations->FindSimulation(simulationId);
        QString prefix;
        if (simulationCompare)
            prefix = simulation ? QStringLiteral("%1@").arg(simulationId) : QStringLiteral("0@");
        // Stays null without comparison, and its rows go to the top level. With comparison it is
        // created at the first accepted variable, so a simulation with nothing to offer gets no
        // heading.
        QTreeWidgetItem *section = nullptr;
        QSet<int> groups;
        for (qint64 id : CVariableManager::Instance()->CollectSimulationVariables(simulationId, false)) {
            const IVariable *variable = Candidate(id, m_nVariableId, editedDependents, m_nDataLocation, timeCompare);
            if (!variable)
                continue;
            m_ListedIds.append(id);
            if (simulationCompare && !section) {
                // Groups of simulations keep the order of the simulations.
                section = new CVariableTreeItem(position);
                section->setFlags(Qt::ItemIsEnabled);
                section->setText(0, simulation ? QStringLiteral("(%1): %2").arg(QString::number(simulationId),
                                                                                simulation->GetName())
                                               : QStringLiteral("(0): Compare"));
                m_pInputTree->addTopLevelItem(section);
            }
            const int group = VariableGroup(variable);
            groups.insert(group);
            CVariableTreeItem *item = MakeInputItem(*variable, group, prefix);
            if (section)
                section->addChild(item);
            else
                m_pInputTree->addTopLevelItem(item);
        }
        // Called once per simulation with only those groups that received a row; the section is
        // null if the rows are top-level or there are none.
        AddGroupSeparators(m_pInputTree, section, groups);
    }
    // Built from the very ids just listed, so that a formula is checked against the same variables
    // the tree offers.
    m_ReferenceNames = BuildReferenceNameTable(m_ListedIds, simulationCompare);
    // Sorting waits until all sections are filled. Clearing the tree dropped the expanded state,
    // hence the expansion afterwards.
    m_pInputTree->sortItems(0, Qt::AscendingOrder);
    m_pInputTree->expandAll();
}

void CExpressionDialog::InsertText(const QString &text, int back)
{
    // The read-only flag of a text edit stops typing but not edits made through a cursor, so it is
    // tested here.
    if (text.isEmpty() || m_pExpressionT->isReadOnly())
        return;
    QTextCursor cursor = m_pExpressionT->textCursor();
    // Replaces a selection if there is one, and emits textChanged, which runs the preview.
    cursor.insertText(text);
    cursor.movePosition(QTextCursor::Left, QTextCursor::MoveAnchor, back);
    // textCursor returns a copy, so the moved position takes effect only when it is set back.
    m_pExpressionT->setTextCursor(cursor);
    m_pExpressionT->setFocus();
}

// Compiles the current text against the name table of the last tree refresh. Blank text also
// returns an empty message, with shape 0 and no gradients, so callers have to test for it
// themselves.
QString CExpressionDialog::ValidateFormula(qint32 &shape, bool &usesGradients) const
{
    shape = 0;
    usesGradients = false;
    const QString text = m_pExpressionT->toPlainText();
    if (text.trimmed().isEmpty())
        return QString();
    SFormulaCheck check;
    const bool compiled = CompileVariableFormula(text, m_ReferenceNames, m_pSimulationCompareCB->isChecked(),
                                                 m_pTimeCompareCB->isChecked(), check);
    // Copied whether or not the compile succeeded; the values count only when the returned message
    // is empty.
    shape = check.shape;
    usesGradients = check.usesGradients;
    return FormulaCheckMessage(compiled, check, m_nSimulationId);
}

void CExpressionDialog::updateResultPreview()
{
    if (m_pExpressionT->isReadOnly())
        return;
    qint32 shape = 0;
    bool usesGradients = false;
    const QString message = ValidateFormula(shape, usesGradients);
    if (!message.isEmpty()) {
        m_pResultT->setStyleSheet(QStringLiteral("QLabel {color: #b00020;}"));
        m_pResultT->setText(message);
        return;
    }
    // Removes the red left by an earlier failure, before blank text clears the label or a result
    // is shown.
    m_pResultT->setStyleSheet(QString());
    if (m_pExpressionT->toPlainText().trimmed().isEmpty()) {
        m_pResultT->clear();
        return;
    }
    const QString kind = shape == 1 ? QStringLiteral("vector") : QStringLiteral("scalar");
    m_pResultT->setText(usesGradients
                            ? QStringLiteral("Result: %1 - uses gradients, so displaying it builds a whole-grid tensor")
                                  .arg(kind)
                            : QStringLiteral("Result: %1").arg(kind));
}

// Only reports. The callers return without accepting, so the dialog stays open with the user's
// input intact.
void CExpressionDialog::Refuse(const QString &title, const QString &text)
{
    IPromptService::Instance().Critical(this, title, text);
}

void CExpressionDialog::on_m_pOKB_clicked()
{
    if (!CVariableManager::Instance()->IsNameAvailable(m_nVariableId, m_pVariableNameE->text(), m_nSimulationId,
                                                       m_nDataLocation)) {
        Refuse(QStringLiteral("Invalid Name"),
               QStringLiteral("The entered variable name is not valid or already in use"));
        return;
    }
    // Needed before the check below, which reports no problem for blank text.
    if (m_pExpressionT->toPlainText().trimmed().isEmpty()) {
        Refuse(QStringLiteral("Empty Expression"),
               QStringLiteral("Enter an expression. An empty formula cannot be stored as a variable."));
        return;
    }
    qint32 shape = 0;
    bool usesGradients = false;
    // The formula is compiled again instead of relying on the preview label. Shape and gradient
    // use are required by the signature but play no part in whether OK proceeds.
    const QString message = ValidateFormula(shape, usesGradients);
    if (!message.isEmpty()) {
        Refuse(QStringLiteral("Invalid Expression"), message);
        return;
    }
    // Storing can still fail after a passed check, because the variable itself has the last word
    // on its formula.
    if (!StoreVariable()) {
        Refuse(QStringLiteral("Invalid Expression"),
               QStringLiteral("The expression could not be stored. "
                              "Check that every referenced variable still exists."));
        return;
    }
    accept();
}

bool CExpressionDialog::StoreVariable()
{
    CVariableManager *registry = CVariableManager::Instance();
    // The cast yields null for an unknown id and for a variable of another class; both lead to a
    // new expression variable.
    auto *variable = dynamic_cast<CExpressionVariable *>(registry->FindVariable(m_nVariableId));
    const bool created = !variable;
    if (created)
        variable = new CExpressionVariable(m_nSimulationId, true);

    // An existing variable that refuses the new definition keeps its old one.
    const QString oldName = variable->GetName();
    const QVector<qint64> oldUsed = variable->GetUsedVariables();
    const bool oldSimulationCompare = variable->GetSimulationCompare();
    const bool oldTimeCompare = variable->GetTimeCompare();
    // Read with the old switches, so that the text matches the flags it is restored with. All old
    // values are taken before the first setter runs.
    const QString oldFormula = variable->GetFormula(oldSimulationCompare, oldTimeCompare);

    variable->SetName(m_pVariableNameE->text());
    // Hands over every listed id, not just those the text mentions, and does so before the formula
    // that refers to them. The rollback keeps the same order.
    variable->SetUsedVariables(m_ListedIds);
    if (!variable->SetFormula(m_pExpressionT->toPlainText(), m_pSimulationCompareCB->isChecked(),
                              m_pTimeCompareCB->isChecked())) {
        if (created) {
            // A newly made variable has no earlier state to return to, so it is taken out through
            // the registry by its id. m_nVariableId is still unchanged, and another OK starts
            // afresh.
            registry->Remove(variable->GetId());
        } else {
            variable->SetName(oldName);
            variable->SetUsedVariables(oldUsed);
            variable->SetFormula(oldFormula, oldSimulationCompare, oldTimeCompare);
        }
        return false;
    }
    // From here on GetVariableId returns the stored variable, including one that was just created.
    m_nVariableId = variable->GetId();
    variable->RefreshDrawables();
    // A variable that took the formula but is not valid is kept and still counts as stored; only
    // the preferences are left untouched.
    if (variable->IsValid()) {
        CPreferences &preferences = CPreferences::Instance();
        preferences.SetCustomVariables(StoreCustomVariables(preferences.CustomVariables()));
        preferences.Save(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
    }
    return true;
}

void CExpressionDialog::on_m_pCancelB_clicked()
{
    reject();
}

// Switching changes how references are written, from <p> to <3@p> for example, but leaves the
// typed text alone. No textChanged follows, so the preview is run by hand, after the refresh has
// rebuilt the name table.
void CExpressionDialog::on_m_pSimulationCompareCB_clicked()
{
    RefreshInputTree();
    updateResultPreview();
}

void CExpressionDialog::on_m_pTimeCompareCB_clicked()
{
    RefreshInputTree();
    updateResultPreview();
}

void CExpressionDialog::on_m_pInputTree_itemActivated(QTreeWidgetItem *item, int)
{
    // An offset of 0 leaves the cursor behind the reference. Simulation headings are given no
    // status tip here, so activating one yields empty text, which InsertText ignores.
    if (item)
        InsertText(item->data(0, Qt::StatusTipRole).toString(), 0);
}

// A null button, as sender() returns when a slot is called directly, inserts nothing. A button
// without the properties gives empty text and has no effect either.
void CExpressionDialog::InsertButtonText(const QObject *button)
{
    if (button)
        InsertText(button->property(InsertTextProperty).toString(), button->property(BackProperty).toInt());
}

// This slot and the math slots below share one body and differ only in name, which
// connectSlotsByName matches to the button. The table entry of the sender decides what is
// inserted.
void CExpressionDialog::on_m_pPlusB_clicked()
{
    InsertButtonText(sender());
}

void CExpressionDialog::on_m_pMinusB_clicked()
{
    InsertButtonText(sender());
}

void CExpressionDialog::on_m_pMultiplyB_clicked()
{
    InsertButtonText(sender());
}

// The spelling has to stay the same as in the button table and the header, or the button loses its
// connection.
void CExpressionDialog::on_m_pDevideB_clicked()
{
    InsertButtonText(sender());
}

void CExpressionDialog::on_m_pPiB_clicked()
{
    InsertButtonText(sender());
}

void CExpressionDialog::on_m_pTanB_clicked()
{
    InsertButtonText(sender());
}

void CExpressionDialog::on_m_pCosB_clicked()
{
    InsertButtonText(sender());
}

void CExpressionDialog::on_m_pSinB_clicked()
{
    InsertButtonText(sender());
}

void CExpressionDialog::on_m_pLogB_clicked()
{
    InsertButtonText(sender());
}

void CExpressionDialog::on_m_pMaxB_clicked()
{
    InsertButtonText(sender());
}

void CExpressionDialog::on_m_pMinB_clicked()
{
    InsertButtonText(sender());
}

void CExpressionDialog::on_m_pAbsB_clicked()
{
    InsertButtonText(sender());
}

void CExpressionDialog::on_m_pFloorB_clicked()
{
    InsertButtonText(sender());
}

void CExpressionDialog::on_m_pCeilB_clicked()
{
    InsertButtonText(sender());
}

void CExpressionDialog::on_m_pExpB_clicked()
{
    InsertButtonText(sender());
}

// With its offset of 2 the cursor waits at the first argument; the second is typed behind the
// comma already inserted.
void CExpressionDialog::on_m_pPowB_clicked()
{
    InsertButtonText(sender());
}

void CExpressionDialog::on_m_pSqrtB_clicked()
{
    InsertButtonText(sender());
}

void CExpressionDialog::on_m_pCloseBracketB_clicked()
{
    InsertButtonText(sender());
}

// Inserts a single bracket with offset 0, so the closing one has to be added separately.
void CExpressionDialog::on_m_pOpenBracketB_clicked()
{
    InsertButtonText(sender());
}
