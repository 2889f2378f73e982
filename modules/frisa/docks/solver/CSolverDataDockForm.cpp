/*
 * Composes the generated Ui classes into one form: SetupUi lays the shell into the dock, adds and
 * fills the tool box pages, then sets the tab order, the texts and the slot connections. Pages are
 * added without a title, and RetranslateUi finds each by its pointer to name it, so it must run
 * after they exist. The order of the AddPage calls sets the order in the tool box and, through
 * ChainFocus, that of the Tab key. RetranslateUi can run again later, since it only sets texts.
 */
#include "modules/frisa/docks/solver/CSolverDataDockForm.h"

#include <QCoreApplication>
#include <QDockWidget>
#include <QLayout>

#include <functional>

namespace
{
// The translation context is fixed to the dock's name, so translations of these texts must be
// filed under it. A text without a translation comes back unchanged.
QString Tr(const char *text)
{
    return QCoreApplication::translate("CSolverDataDock", text);
}
} // namespace

// Needs the tool box, so the shell must be set up first. The tool box becomes the page's parent
// and deletes it; the form's pointers do not own their pages.
QWidget *CSolverDataDockForm::AddPage(const char *icon)
{
    auto *page = new QWidget();
    m_pToolBox->addItem(page, QIcon(QString::fromLatin1(icon)), QString());
    return page;
}

void CSolverDataDockForm::SetupUi(QDockWidget *dock)
{
    if (dock->objectName().isEmpty())
        dock->setObjectName(QStringLiteral("CSolverDataDock"));
    dock->resize(496, 808);
    dock->setMinimumSize(265, 113);
    // Closing is left out of the features, so the dock's title bar has no close button; the form
    // has its own, m_pCloseB.
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    dock->setAllowedAreas(Qt::RightDockWidgetArea | Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea);

    auto *contents = new QWidget(dock);
    Ui::CSolverDataDockShell::setupUi(contents);
    dock->setWidget(contents);

    m_pExecution = AddPage(":/Icons/preferences.png");
    Ui::CSolverExecutionPage::setupUi(m_pExecution);
    m_pFlowCondition = AddPage(":/Icons/flow.png");
    Ui::CSolverFlowPage::setupUi(m_pFlowCondition);
    m_pNumericalScheme = AddPage(":/Icons/sum.ico");
    Ui::CSolverNumericalPage::setupUi(m_pNumericalScheme);
    m_pTurbulenceModel = AddPage(":/Icons/turbulence.png");
    Ui::CSolverTurbulencePage::setupUi(m_pTurbulenceModel);
    m_pMPG = AddPage(":/Icons/multiphase.png");
    Ui::CSolverMultiplePhasePage::setupUi(m_pMPG);
    m_pChemistry = AddPage(":/Icons/flask.png");
    Ui::CSolverChemistryPage::setupUi(m_pChemistry);
    m_pStepsIterations = AddPage(":/Icons/steps.png");
    Ui::CSolverStepsPage::setupUi(m_pStepsIterations);
    m_pCutoff = AddPage(":/Icons/cut.png");
    Ui::CSolverCutoffPage::setupUi(m_pCutoff);
    m_pCFL = AddPage(":/Icons/cfl.png");
    Ui::CSolverCFLPage::setupUi(m_pCFL);
    m_pOutput = AddPage(":/Icons/save.png");
    Ui::CSolverOutputPage::setupUi(m_pOutput);
    m_pLog = AddPage(":/Icons/log.png");
    Ui::CSolverLogPage::setupUi(m_pLog);
    m_pReferenceValues = AddPage(":/Icons/ruler.png");
    Ui::CSolverReferencePage::setupUi(m_pReferenceValues);
    m_pChimera = AddPage(":/Icons/chimera.png");
    Ui::CSolverChimeraPage::setupUi(m_pChimera);

    // Must follow the setup of all pages, because it walks their finished layouts.
    ChainFocus();
    RetranslateUi(dock);
    m_pToolBox->layout()->setSpacing(1);
    m_pOutputTabWidget->setCurrentIndex(0);
    m_pLogTabWidget->setCurrentIndex(0);
    // Comes last because it looks the widgets up by object name, so they must all exist. The tab
    // changes just above also happen before any dock slot is bound.
    QMetaObject::connectSlotsByName(dock);
}

// The close button first, then every entry widget of the pages in page
// order, top to bottom.
void CSolverDataDockForm::ChainFocus()
{
    QWidget *previous = m_pCloseB;
    for (int n = 0; n < m_pToolBox->count(); ++n) {
        QLayout *layout = m_pToolBox->widget(n)->layout();
        QList<QWidget *> entries;
        // A std::function, because the lambda calls itself for nested layouts. Spacers are neither
        // a layout nor a widget and are passed over.
        std::function<void(QLayout *)> collect = [&](QLayout *grid) {
            for (int i = 0; i < grid->count(); ++i) {
                QLayoutItem *item = grid->itemAt(i);
                if (item->layout())
                    collect(item->layout());
                else if (QWidget *widget = item->widget()) {
                    // A widget that takes Tab focus is one entry and its own layout is not
                    // searched. One that does not, such as a frame, is searched for entries
                    // inside.
                    if (widget->focusPolicy() & Qt::TabFocus)
                        entries.append(widget);
                    else if (widget->layout() && !qobject_cast<QTabWidget *>(widget))
                        collect(widget->layout());
                    // Kept apart from the branches above, because a tab widget can be an entry
                    // itself and its pages hold further entries.
                    if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
                        for (int t = 0; t < tabs->count(); ++t)
                            collect(tabs->widget(t)->layout());
                    }
                }
            }
        };
        collect(layout);
        for (QWidget *entry : entries) {
            // Each call places one widget after the last, and previous carries over from page to
            // page, so the result is one chain.
            QWidget::setTabOrder(previous, entry);
            previous = entry;
        }
    }
}

void CSolverDataDockForm::RetranslateUi(QDockWidget *dock)
{
    dock->setWindowTitle(Tr("Solver"));
    Ui::CSolverDataDockShell::retranslateUi(dock->widget());
    // Titles are tied to page pointers and not to positions, so reordering the pages cannot mix
    // them up. The doubled ampersand shows as a single one; alone it would mark a shortcut key.
    const std::pair<QWidget *, const char *> titles[] = {
        {m_pExecution, "Execution"},
        {m_pFlowCondition, "Flow Condition"},
        {m_pNumericalScheme, "Numerical Scheme"},
        {m_pTurbulenceModel, "Turbulence Model"},
        {m_pMPG, "Multiple Phase Gas"},
        {m_pChemistry, "Multiple Component Gas"},
        {m_pStepsIterations, "Steps && Iterations"},
        {m_pCutoff, "Cutoff"},
        {m_pCFL, "CFL"},
        {m_pOutput, "Output"},
        {m_pLog, "Log"},
        {m_pReferenceValues, "Reference Values"},
        {m_pChimera, "Chimera"},
    };
    for (const auto &title : titles) {
        const int index = m_pToolBox->indexOf(title.first);
        if (index >= 0)
            m_pToolBox->setItemText(index, Tr(title.second));
    }
    Ui::CSolverExecutionPage::retranslateUi(m_pExecution);
    Ui::CSolverFlowPage::retranslateUi(m_pFlowCondition);
    Ui::CSolverNumericalPage::retranslateUi(m_pNumericalScheme);
    Ui::CSolverTurbulencePage::retranslateUi(m_pTurbulenceModel);
    Ui::CSolverMultiplePhasePage::retranslateUi(m_pMPG);
    Ui::CSolverChemistryPage::retranslateUi(m_pChemistry);
    Ui::CSolverStepsPage::retranslateUi(m_pStepsIterations);
    Ui::CSolverCutoffPage::retranslateUi(m_pCutoff);
    Ui::CSolverCFLPage::retranslateUi(m_pCFL);
    Ui::CSolverOutputPage::retranslateUi(m_pOutput);
    Ui::CSolverLogPage::retranslateUi(m_pLog);
    Ui::CSolverReferencePage::retranslateUi(m_pReferenceValues);
    Ui::CSolverChimeraPage::retranslateUi(m_pChimera);
}
