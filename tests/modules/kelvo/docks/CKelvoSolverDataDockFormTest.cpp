// The solver dock's designed form: the widgets the dock's refresh and
// handlers address, the ranges that clamp stored values, the frame, the
// focus chain and the texts that read oddly but are the solver's own.
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"

#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CTableWidget.h"

#include "ui_CKelvoSolverDataDock.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolBox>
#include <QTranslator>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// One class and the object names that must carry exactly that class in the form. The number field
// and combo box tests filter the same table by className, so a name added under a class is covered
// by them as well.
struct NamedClass {
    const char *className;
    std::vector<const char *> names;
};

// Every object that the dock's refresh and its handlers reach by name.
const NamedClass kAddressed[] = {
    {"CDVectorLineEdit", {"m_pRefMomentsLengthE", "m_pRefMomentsPointE"}},
    {"QToolBox", {"m_pToolBox"}},
    {"CTableWidget",
     {"m_pLogFilesTable", "m_pLogParametersTable", "m_pOutputFilesTable", "m_pOutputParametersTable",
      "m_pComponentsTable", "m_pTableFilesTable", "m_pTableParametersTable"}},
    {"QComboBox",
     {"m_pFlowEntryCB",
      "m_pEOSCB",
      "m_pFlowRegimeCB",
      "m_pLowMachCB",
      "m_pKineticsModelCB",
      "m_pThermodynamicsModelCB",
      "m_pTransportModelCB",
      "m_pReverseReactionsCB",
      "m_pTimeMarchingCB",
      "m_pMethodCB",
      "m_pImplicitMultiStageCB",
      "m_pExplicitMultiStageCB",
      "m_pSpatialOrderCB",
      "m_pLimiterCB",
      "m_pConvectionFluxCB",
      "m_pConvectionJacobianCB",
      "m_pCellGradientEstimationCB",
      "m_pFaceGradientEstimationCB",
      "m_pWallDistanceEstimationCB",
      "m_pTurbModelCB",
      "m_pWallFuncCB",
      "m_pTurbOrderCB",
      "m_pCFLPresetCB",
      "m_pMFCFLGrowthMethodCB",
      "m_pTurbCFLGrowthMethodCB",
      "m_pViscousModelCB",
      "m_pDistributionTypeCB",
      "m_pLogWriteIntervalCB",
      "m_pLogWriteToTerminalCB",
      "m_pOutputPositionStampCB",
      "m_pOutputFileFormatCB",
      "m_pTablePositionStampCB",
      "m_pTableShapeCB",
      "m_pTableTypeCB"}},
    {"CLineEdit",
     {"m_pMachE",
      "m_pVelocityE",
      "m_pAlphaE",
      "m_pBetaE",
      "m_pUE",
      "m_pVE",
      "m_pWE",
      "m_pPressureE",
      "m_pTemperatureE",
      "m_pHeightE",
      "m_pLimiterParameterE",
      "m_pTurbViscosityE",
      "m_pTimeStepE",
      "m_pInitialMFCFLE",
      "m_pFinalMFCFLE",
      "m_pInitialTurbCFLE",
      "m_pFinalTurbCFLE",
      "m_pRefLengthE",
      "m_pRefAreaE",
      "m_pRefVelocityE",
      "m_pSchmidtE",
      "m_pTurbulentSchmidtE",
      "m_pExternalAccelerationXE",
      "m_pExternalAccelerationYE",
      "m_pExternalAccelerationZE",
      "m_pTabulatePMinE",
      "m_pTabulatePMaxE",
      "m_pTabulatePNumberOfPointsE",
      "m_pTabulateTMinE",
      "m_pTabulateTMaxE",
      "m_pTabulateTNumberOfPointsE"}},
    {"QSpinBox",
     {"m_pAtmosphereE", "m_pSweepsE", "m_pTurbIntensityE", "m_pStepsE", "m_pIterationE", "m_pSaveEveryE",
      "m_pMFCFLGrowthStepsE", "m_pTurbCFLGrowthStepsE", "m_pTimeStepReductionE", "m_pOutputWriteIntervalE",
      "m_pTableWriteIntervalE"}},
    {"QLineEdit",
     {"m_pCanteraDBFileE", "m_pReactionDatabaseE", "m_pSaveDirectoryE", "m_pTablePathE", "m_pThermoDatabaseE",
      "m_pTransportDatabaseE", "m_pBCNameE"}},
    {"QDoubleSpinBox", {"m_pUnderRelaxationE", "m_pNSResDropE"}},
    {"QCheckBox", {"m_pNSResDropT", "m_pKineticsTimeSplitCB", "m_pTabulateCB", "m_pMolarFractionsCB"}},
    {"QRadioButton", {"m_pPressureCB", "m_pISACB"}},
    {"QLabel",
     {"m_pMachT",
      "m_pVelocityT",
      "m_pAlphaT",
      "m_pBetaT",
      "m_pUT",
      "m_pVT",
      "m_pWT",
      "m_pPressureT",
      "m_pTemperatureT",
      "m_pHeightT",
      "m_pAtmosphereT",
      "m_pCanteraDBFileT",
      "m_pTovanDBPathT_2",
      "m_pTabulationResolutionT_2",
      "m_pKineticsModelT",
      "m_pReactionDatabaseT",
      "m_pReverseReactionsT",
      "m_pStepsT",
      "m_pTimeStepT",
      "m_pIterationT",
      "m_pExplicitMultiStageT",
      "m_pImplicitMultiStageT",
      "m_pSweepsT",
      "m_pMFCFLT",
      "m_pTurbCFLT",
      "m_pInitialMFCFLT",
      "m_pInitialTurbCFLT",
      "m_pFinalMFCFLT",
      "m_pFinalTurbCFLT",
      "m_pMFCFLGrowthMethodT",
      "m_pTurbCFLGrowthMethodT",
      "m_pMFCFLGrowthStepsT",
      "m_pTurbCFLGrowthStepsT",
      "m_pTimeStepReductionT",
      "m_pTabulatePMinT",
      "m_pTabulatePMaxT",
      "m_pTabulateNumberOfPointsT",
      "m_pTabulatePressureT",
      "m_pTabulateTemperatureT",
      "m_pTableXT",
      "m_pTableYT",
      "m_pTableZT",
      "m_pStartingPointT",
      "m_pEndPointT",
      "m_pBCNameT"}},
    {"QWidget", {"MultiComponentGas", "m_pTurbulenceModelPage"}},
    {"QPushButton",
     {"m_pCanteraDBFileB", "m_pTablePathB", "m_pReactionDatabaseB", "m_pThermoDatabaseB", "m_pTransportDatabaseB",
      "m_pAddComponentB", "m_pRemoveComponentB", "m_pSetDefaultFractionB"}},
    {"QTabWidget", {"m_pOutputTabWidget", "m_pTableTabWidget", "m_pLogTabWidget"}},
};

// The combo boxes whose entries the form gives: their count and first entry.
struct FormCombo {
    // The object name, looked up on the bare form.
    const char *name;
    // The entry that must stand at index 0 and be current at the start.
    const char *first;
    int count;
};
// A combo box listed in kAddressed but not here is expected to be empty in the form. Moving
// entries from run-time code into the form therefore means adding a row here.
const FormCombo kFormCombos[] = {
    {"m_pFlowEntryCB", "Mach", 4},
    {"m_pFlowRegimeCB", "Inviscid", 3},
    {"m_pLowMachCB", "No", 2},
    {"m_pCFLPresetCB", "Stable", 4},
    {"m_pMFCFLGrowthMethodCB", "Linear", 3},
    {"m_pTurbCFLGrowthMethodCB", "Linear", 3},
    {"m_pThermodynamicsModelCB", "NASA", 2},
    {"m_pTransportModelCB", "Wilke", 2},
    {"m_pViscousModelCB", "NASA", 1},
    {"m_pDistributionTypeCB", "Tanh", 3},
    {"m_pOutputPositionStampCB", "Sequential", 2},
    {"m_pTablePositionStampCB", "Sequential", 2},
    {"m_pTableShapeCB", "vertical", 2},
    {"m_pTableTypeCB", "ray", 3},
    {"m_pLogWriteIntervalCB", "Iteration", 3},
    {"m_pLogWriteToTerminalCB", "No", 2},
};

// The keyboard focus chain, in order, from the first flow field to Close.
const char *const kTabChain[] = {"m_pFlowEntryCB",
                                 "m_pMachE",
                                 "m_pVelocityE",
                                 "m_pAlphaE",
                                 "m_pBetaE",
                                 "m_pUE",
                                 "m_pVE",
                                 "m_pWE",
                                 "m_pPressureCB",
                                 "m_pPressureE",
                                 "m_pTemperatureE",
                                 "m_pISACB",
                                 "m_pHeightE",
                                 "m_pAtmosphereE",
                                 "m_pEOSCB",
                                 "m_pFlowRegimeCB",
                                 "m_pLowMachCB",
                                 "m_pTimeMarchingCB",
                                 "m_pMethodCB",
                                 "m_pImplicitMultiStageCB",
                                 "m_pSpatialOrderCB",
                                 "m_pLimiterCB",
                                 "m_pLimiterParameterE",
                                 "m_pConvectionFluxCB",
                                 "m_pConvectionJacobianCB",
                                 "m_pCellGradientEstimationCB",
                                 "m_pFaceGradientEstimationCB",
                                 "m_pUnderRelaxationE",
                                 "m_pSweepsE",
                                 "m_pTurbModelCB",
                                 "m_pWallFuncCB",
                                 "m_pTurbOrderCB",
                                 "m_pTurbViscosityE",
                                 "m_pTurbIntensityE",
                                 "m_pStepsE",
                                 "m_pTimeStepE",
                                 "m_pIterationE",
                                 "m_pSaveEveryE",
                                 "m_pSaveDirectoryE",
                                 "m_pCFLPresetCB",
                                 "m_pInitialMFCFLE",
                                 "m_pFinalMFCFLE",
                                 "m_pMFCFLGrowthMethodCB",
                                 "m_pMFCFLGrowthStepsE",
                                 "m_pInitialTurbCFLE",
                                 "m_pFinalTurbCFLE",
                                 "m_pTurbCFLGrowthMethodCB",
                                 "m_pTurbCFLGrowthStepsE",
                                 "m_pTimeStepReductionE",
                                 "m_pOutputFilesTable",
                                 "m_pRemoveOutputFileB",
                                 "m_pAddOutputFileB",
                                 "m_pOutputTabWidget",
                                 "m_pOutputWriteIntervalE",
                                 "m_pOutputPositionStampCB",
                                 "m_pOutputFileFormatCB",
                                 "m_pOutputParametersTable",
                                 "m_pAddOutputParameterB",
                                 "m_pLogFilesTable",
                                 "m_pRemoveLogFileB",
                                 "m_pAddLogFileB",
                                 "m_pLogTabWidget",
                                 "m_pLogWriteIntervalCB",
                                 "m_pLogWriteToTerminalCB",
                                 "m_pLogParametersTable",
                                 "m_pAddLogParameterB",
                                 "m_pRefLengthE",
                                 "m_pRefAreaE",
                                 "m_pRefVelocityE",
                                 "m_pRefMomentsLengthE",
                                 "m_pRefMomentsPointE",
                                 "m_pCloseB"};

// Fixture with two copies of the form. m_Dock is the finished dock, used for names, ranges, layout
// and mouse input. m_Bare carries only what the designer file gives, so tests of starting entries
// and states read that one, where no dock code has filled or changed anything.
class CKelvoSolverDataDockFormTest : public ::testing::Test
{
protected:
    // Looks in the finished dock and matches by type as well as name, so a widget of an unrelated
    // class counts as missing. A derived class does match. Null is returned after the failure is
    // recorded.
    template <typename T> T *Child(const char *name) const
    {
        T *child = m_Dock.findChild<T *>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    // Shows the dock on the given page with its layouts applied.
    void ShowPage(int index)
    {
        // Widgets on a page that isn't shown have no settled geometry, so tests that click or
        // compare positions call this first.
        m_Dock.show();
        Child<QToolBox>("m_pToolBox")->setCurrentIndex(index);
        // A failed ASSERT leaves only this helper and not the test that called it, which is why
        // the callers wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_Dock));
        // Lets pending layout and resize events run, so that positions are final when the caller
        // reads them.
        QCoreApplication::processEvents();
    }

    // The same lookup as Child, but in the bare form that no dock code has touched.
    template <typename T> T *FormChild(const char *name) const
    {
        T *child = m_Bare.findChild<T *>(name);
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    CKelvoSolverDataDock m_Dock;
    // The designed form alone, before a dock lays it out.
    QDockWidget m_Bare;
    Ui_CKelvoSolverDataDock m_Form;
    // Builds the bare form while the fixture is being constructed. setupUi returns nothing, so the
    // comma expression supplies the value for the bool. Members are initialised in the order they
    // are declared, so this one must stay below m_Bare and m_Form, which it uses.
    const bool m_bFormBuilt = (m_Form.setupUi(&m_Bare), true);
};

TEST_F(CKelvoSolverDataDockFormTest, EveryAddressedObjectExistsUnderItsNameWithItsClass)
{
    for (const NamedClass &group : kAddressed) {
        for (const char *name : group.names) {
            SCOPED_TRACE(name);
            // Searching for QObject and collecting all matches finds duplicates and objects of a
            // wrong class too. A search by type would hide both.
            const QList<QObject *> found = m_Dock.findChildren<QObject *>(name);
            ASSERT_EQ(found.size(), 1);
            // Compares the exact class name, so a derived class doesn't pass: a field listed under
            // "QLineEdit" fails here if the form promotes it to CLineEdit.
            EXPECT_STREQ(found.first()->metaObject()->className(), group.className);
        }
    }
}

TEST_F(CKelvoSolverDataDockFormTest, NumberFieldsCheckTheirKindOfNumber)
{
    for (const NamedClass &group : kAddressed) {
        const QString className = group.className;
        // The plain QLineEdit fields hold paths and names and have no number to check.
        if (className != "CLineEdit" && className != "CDVectorLineEdit")
            continue;
        for (const char *name : group.names) {
            SCOPED_TRACE(name);
            // This also finds the CDVectorLineEdit fields, since the lookup accepts classes
            // derived from CLineEdit.
            auto *field = Child<CLineEdit>(name);
            ASSERT_NE(field, nullptr);
            // The limiter parameter is a whole number.
            const int kind = className != "CLineEdit" ? 3 : QString(name) == "m_pLimiterParameterE" ? 1 : 2;
            // Kind 3 is expected of the vector fields, 1 of the limiter parameter and 2 of the
            // remaining single numbers.
            EXPECT_EQ(field->GetKind(), kind);
        }
    }
    auto *mach = Child<CLineEdit>("m_pMachE");
    // setText takes any text, so the field keeps "0.8x" and has to report it as invalid.
    mach->setText("0.8x");
    EXPECT_FALSE(mach->IsValid());
    auto *point = Child<CLineEdit>("m_pRefMomentsPointE");
    // A point needs three numbers: "1, 2" is refused, and "1 2 3" with blanks between them is
    // accepted.
    point->setText("1, 2");
    EXPECT_FALSE(point->IsValid());
    point->setText("1 2 3");
    EXPECT_TRUE(point->IsValid());
    auto *limiter = Child<CLineEdit>("m_pLimiterParameterE");
    // 2.5 would be fine in an ordinary number field; it fails here because this field takes whole
    // numbers.
    limiter->setText("2.5");
    EXPECT_FALSE(limiter->IsValid());
}

TEST_F(CKelvoSolverDataDockFormTest, RunTimeCombosStartEmptyAndTheFormsOwnAtTheirFirstEntry)
{
    for (const FormCombo &c : kFormCombos) {
        SCOPED_TRACE(c.name);
        // Read from the bare form, so that entries added by the dock can't hide a missing one in
        // the designer file.
        auto *combo = FormChild<QComboBox>(c.name);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->count(), c.count);
        EXPECT_EQ(combo->currentIndex(), 0);
        EXPECT_EQ(combo->currentText(), c.first);
        EXPECT_FALSE(combo->isEditable());
    }
    // Every other combo box the dock addresses is filled at run time.
    for (const NamedClass &group : kAddressed) {
        if (QString(group.className) != "QComboBox")
            continue;
        for (const char *name : group.names) {
            // Skips the combo boxes already checked above. qstrcmp compares the characters,
            // because equal literals in two tables need not share an address.
            if (std::any_of(std::begin(kFormCombos), std::end(kFormCombos),
                            [name](const FormCombo &c) { return qstrcmp(c.name, name) == 0; }))
                continue;
            SCOPED_TRACE(name);
            auto *combo = FormChild<QComboBox>(name);
            ASSERT_NE(combo, nullptr);
            // Designer entries left in one of these would appear in addition to those the dock
            // fills in, so the box has to start with none and therefore with index -1.
            EXPECT_EQ(combo->count(), 0);
            EXPECT_EQ(combo->currentIndex(), -1);
        }
    }
}

TEST_F(CKelvoSolverDataDockFormTest, EmptyFieldsSayWhetherTheSolversDefaultApplies)
{
    // The placeholder tells the user what an empty field means. An empty placeholder gives no
    // hint, "Not Set" marks the CFL limits, and "Default" says that the solver's own value
    // applies. The clear button is checked separately, because two groups share "Default" and
    // differ in the button.
    const struct {
        std::vector<const char *> names;
        const char *placeholder;
        bool clearButton;
    } groups[] = {
        {{"m_pMachE", "m_pVelocityE", "m_pPressureE", "m_pTemperatureE", "m_pHeightE", "m_pTimeStepE"}, "", false},
        {{"m_pInitialMFCFLE", "m_pFinalMFCFLE", "m_pInitialTurbCFLE", "m_pFinalTurbCFLE"}, "Not Set", false},
        {{"m_pLimiterParameterE", "m_pTurbViscosityE", "m_pSaveDirectoryE", "m_pRefLengthE", "m_pRefAreaE",
          "m_pRefVelocityE", "m_pRefMomentsLengthE", "m_pRefMomentsPointE", "m_pCanteraDBFileE", "m_pBCNameE",
          "m_pStartingPointXE", "m_pEndPointZE"},
         "Default",
         true},
        {{"m_pExternalAccelerationXE", "m_pExternalAccelerationYE", "m_pExternalAccelerationZE", "m_pTabulatePMinE",
          "m_pTabulateTNumberOfPointsE"},
         "Default",
         false},
        {{"m_pThermoDatabaseE", "m_pTransportDatabaseE", "m_pReactionDatabaseE"}, "", false},
    };
    for (const auto &group : groups) {
        for (const char *name : group.names) {
            SCOPED_TRACE(name);
            // The groups mix plain QLineEdit fields with the number fields, and the base class
            // finds both kinds.
            auto *field = Child<QLineEdit>(name);
            ASSERT_NE(field, nullptr);
            // A placeholder is drawn only while the text is empty, so preset text in the form
            // would hide it.
            EXPECT_TRUE(field->text().isEmpty());
            EXPECT_EQ(field->placeholderText(), group.placeholder);
            EXPECT_EQ(field->isClearButtonEnabled(), group.clearButton);
        }
    }
}

TEST_F(CKelvoSolverDataDockFormTest, SpinBoxesClampStoredValuesToTheirRanges)
{
    // Per spin box: its range, the value and text it starts with, and a probe value with the text
    // expected for it. The probe shows that prefix, suffix and special text are applied as
    // intended, for example -20 reading as "ISA -20°".
    const struct {
        const char *name;
        int minimum;
        int maximum;
        int start;
        // A spin box can show a special text in place of its minimum. The turbulence intensity
        // therefore has its minimum at -1, which reads "Default", so that 0 remains a real value
        // reading "0%". For the sweeps 0 itself is the minimum and reads "Default".
        const char *textAtStart;
        int probe;
        const char *textAtProbe;
    } cases[] = {
        {"m_pStepsE", 1, 1000000, 1, "1", 1000000, "1000000"},
        {"m_pIterationE", 1, 10000000, 1, "1", 10000000, "10000000"},
        {"m_pSaveEveryE", 1, 10000, 1, "1", 200, "200"},
        {"m_pMFCFLGrowthStepsE", 1, 100000, 1, "1", 100000, "100000"},
        {"m_pTurbCFLGrowthStepsE", 1, 100000, 1, "1", 100000, "100000"},
        {"m_pTimeStepReductionE", 0, 99, 4, "4", 0, "0"},
        {"m_pAtmosphereE", -100, 100, 15, "ISA 15\u00b0", -20, "ISA -20\u00b0"},
        {"m_pTurbIntensityE", -1, 100, -1, "Default", 0, "0%"},
        {"m_pSweepsE", 0, 100, 0, "Default", 10, "10"},
        {"m_pOutputWriteIntervalE", 1, 1000000, 1, "1", 1000000, "1000000"},
        {"m_pTableWriteIntervalE", 1, 1000000, 1, "1", 1000000, "1000000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *spin = Child<QSpinBox>(c.name);
        ASSERT_NE(spin, nullptr);
        EXPECT_EQ(spin->value(), c.start);
        // The expected texts are UTF-8 because of the degree sign.
        EXPECT_EQ(spin->text(), QString::fromUtf8(c.textAtStart));
        spin->setValue(c.probe);
        EXPECT_EQ(spin->text(), QString::fromUtf8(c.textAtProbe));
        // setValue pulls a number outside the range to the nearest limit. For the steps 1000001
        // becomes 1000000, and 0 becomes 1 in the check after it. A stored value beyond the range
        // is changed in the same way when it is put into the box.
        spin->setValue(c.maximum + 1);
        EXPECT_EQ(spin->value(), c.maximum);
        spin->setValue(c.minimum - 1);
        EXPECT_EQ(spin->value(), c.minimum);
    }
}

TEST_F(CKelvoSolverDataDockFormTest, RelaxationReadsDefaultAtZeroAndStepsByATenth)
{
    auto *relaxation = Child<QDoubleSpinBox>("m_pUnderRelaxationE");
    ASSERT_NE(relaxation, nullptr);
    // Zero is the minimum and is shown as a word, so a relaxation of exactly 0 can't be told from
    // "Default" in this box.
    EXPECT_EQ(relaxation->text(), "Default");
    relaxation->stepUp();
    EXPECT_DOUBLE_EQ(relaxation->value(), 0.1);
    relaxation->setValue(0.6);
    // Two decimals are shown even though one step is a tenth.
    EXPECT_EQ(relaxation->text(), "0.60");
    // The range is 0 to 1, so 1.5 ends at 1.0 and -0.5 at 0.0.
    relaxation->setValue(1.5);
    EXPECT_DOUBLE_EQ(relaxation->value(), 1.0);
    relaxation->setValue(-0.5);
    EXPECT_DOUBLE_EQ(relaxation->value(), 0.0);

    auto *drop = Child<QDoubleSpinBox>("m_pNSResDropE");
    ASSERT_NE(drop, nullptr);
    drop->setValue(6);
    // The unit is a suffix of the box, so it is part of text() but not of value().
    EXPECT_EQ(drop->text(), "6.00 [Magnitude]");
    drop->setValue(150);
    // 150 is cut to 99.99, the largest value this box takes.
    EXPECT_DOUBLE_EQ(drop->value(), 99.99);
}

TEST_F(CKelvoSolverDataDockFormTest, TheResidualDropAmountKeepsItsPlaceOutsideThePageGrid)
{
    // Index 4 is the "Steps && Iterations" page in the order that the frame test checks.
    ASSERT_NO_FATAL_FAILURE(ShowPage(4));
    // The dock is made larger on purpose. A widget managed by the page's grid would move or
    // stretch with it, while this one has to keep its rectangle.
    m_Dock.resize(1100, 1000);
    QCoreApplication::processEvents();
    auto *drop = Child<QDoubleSpinBox>("m_pNSResDropE");
    ASSERT_NE(drop, nullptr);
    // The box is a direct child of the page, so the geometry below is measured from the page's
    // corner. Both page and position matter to where it appears.
    EXPECT_EQ(drop->parentWidget()->objectName(), "m_pStepsAndIterationsPage");
    EXPECT_EQ(drop->geometry(), QRect(190, 180, 141, 22));
    EXPECT_EQ(drop->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    EXPECT_EQ(drop->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

TEST_F(CKelvoSolverDataDockFormTest, TheFrameHoldsElevenPagesInOrderAboveClose)
{
    // The size is read before the dock is shown, so it is the size set at construction and not one
    // chosen by a window system.
    EXPECT_EQ(m_Dock.size(), QSize(785, 919));
    EXPECT_EQ(m_Dock.windowTitle(), "Solver");
    EXPECT_EQ(m_Dock.objectName(), "CKelvoSolverDataDock");
    EXPECT_EQ(m_Dock.GetDockArea(), Qt::RightDockWidgetArea);
    EXPECT_FALSE(m_Dock.GetUserFlag());
    EXPECT_TRUE(m_Dock.IsAvailable());
    auto *toolBox = Child<QToolBox>("m_pToolBox");
    ASSERT_NE(toolBox, nullptr);
    // The pages in their order in the tool box. The position in this table is also the page index
    // that other tests pass to ShowPage, such as 4 for the steps, 7 for the output, 8 for the
    // table and 9 for the log. Inserting a page shifts those numbers.
    const struct {
        const char *page;
        const char *title;
        const char *icon;
    } pages[] = {
        {"m_pFlowConditionPage", "Flow Condition", ":/Icons/flow.png"},
        {"m_pPhysicalModelPage", "Physical Model", ":/Icons/atom.png"},
        {"m_pNumericalSchemePage", "Numerical Scheme", ":/Icons/sum.ico"},
        {"m_pTurbulenceModelPage", "Turbulence Model", ":/Icons/turbulence.png"},
        {"m_pStepsAndIterationsPage", "Steps && Iterations", ":/Icons/steps.png"},
        {"m_pCFLPage", "CFL", ":/Icons/cfl.png"},
        {"MultiComponentGas", "Multi Component Gas", ":/Icons/flask.png"},
        {"m_pOutputPage", "Output", ":/Icons/save.png"},
        {"Table", "Table", ":/Icons/customtable.png"},
        {"m_pLogPage", "Log", ":/Icons/log.png"},
        {"m_pReferenceValuePage", "Reference Values", ":/Icons/ruler.png"},
    };
    // Has to stop the test on a mismatch, because the loop below indexes the table by the tool
    // box's own count.
    ASSERT_EQ(toolBox->count(), int(std::size(pages)));
    for (int i = 0; i < toolBox->count(); ++i) {
        SCOPED_TRACE(pages[i].page);
        EXPECT_EQ(toolBox->widget(i)->objectName(), pages[i].page);
        // itemText returns the raw text, so both ampersands are still in it.
        EXPECT_EQ(toolBox->itemText(i), pages[i].title);
        // A doubled ampersand draws as one and makes no shortcut.
        EXPECT_TRUE(QKeySequence::mnemonic(toolBox->itemText(i)).isEmpty());
        const QIcon expected(pages[i].icon);
        // Makes sure the icon resource was found. If it were missing, the expected image and the
        // page's image could both be null and would compare as equal.
        ASSERT_FALSE(expected.pixmap(16).isNull()) << pages[i].icon;
        // QIcon has no comparison of its own, so the two are drawn at the same size and compared
        // as images.
        EXPECT_EQ(toolBox->itemIcon(i).pixmap(16).toImage(), expected.pixmap(16).toImage());
    }
    EXPECT_EQ(toolBox->currentIndex(), 0);
    EXPECT_EQ(toolBox->layout()->spacing(), 6);
    auto *close = Child<QAbstractButton>("m_pCloseB");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(), "Close");

    for (const char *name : {"m_pOutputTabWidget", "m_pTableTabWidget", "m_pLogTabWidget"}) {
        SCOPED_TRACE(name);
        auto *tabs = Child<QTabWidget>(name);
        ASSERT_NE(tabs, nullptr);
        // The tab texts below are read by index, so the count is settled first.
        ASSERT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(tabs->tabText(0), "Data");
        EXPECT_EQ(tabs->tabText(1), "Parameters");
    }
    auto *wallDistance = FormChild<QComboBox>("m_pWallDistanceEstimationCB");
    ASSERT_NE(wallDistance, nullptr);
    // No entry is chosen yet because the form gives none, but the box must already accept input.
    EXPECT_EQ(wallDistance->currentIndex(), -1);
    EXPECT_TRUE(wallDistance->isEnabled());
}

TEST_F(CKelvoSolverDataDockFormTest, NothingStartsDisabledOrChecked)
{
    // Walks the bare form, so a widget that the dock disables or checks later doesn't count here.
    for (QWidget *widget : m_Bare.findChildren<QWidget *>()) {
        // Unnamed widgets and those with the "qt_" prefix are made by Qt inside compound widgets,
        // and their state isn't the form's to set.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
            continue;
        SCOPED_TRACE(widget->objectName().toStdString());
        // Asks whether the widget would be enabled if m_Bare were, so a disabled container between
        // the two is noticed as well.
        EXPECT_TRUE(widget->isEnabledTo(&m_Bare));
        // The cast covers check boxes, radio buttons and push buttons alike. Neither of the radio
        // buttons for pressure and ISA may therefore be chosen by the form itself.
        if (auto *check = qobject_cast<QAbstractButton *>(widget)) {
            EXPECT_FALSE(check->isChecked());
        }
    }
}

TEST_F(CKelvoSolverDataDockFormTest, ANameGivenBeforeTheFormIsBuiltStays)
{
    QDockWidget named;
    // setupUi gives the dock widget a name only when it has none, so a name set before the call
    // survives. If the order were reversed, the later name would simply replace the form's.
    named.setObjectName("KelvoSolver");
    Ui_CKelvoSolverDataDock form;
    form.setupUi(&named);
    EXPECT_EQ(named.objectName(), "KelvoSolver");
    // The contents are still installed in the named widget; only the naming step is left out.
    EXPECT_EQ(named.widget(), form.dockWidgetContents);

    QDockWidget unnamed;
    Ui_CKelvoSolverDataDock second;
    second.setupUi(&unnamed);
    // Without a name of its own, the widget takes the one from the form.
    EXPECT_EQ(unnamed.objectName(), "CKelvoSolverDataDock");
}

TEST_F(CKelvoSolverDataDockFormTest, TheTabChainRunsFromTheFlowEntryToClose)
{
    QStringList order;
    QStringList chained;
    for (const char *name : kTabChain)
        chained.append(name);
    // Any widget can serve as the starting point of the focus chain, since it is a ring. Starting
    // here lines the walk up with the first entry of kTabChain.
    QWidget *first = Child<QWidget>("m_pFlowEntryCB");
    ASSERT_NE(first, nullptr);
    QWidget *widget = first;
    // The body has to run once before the test, because the walk starts on the very widget that
    // ends it. It stops after a full turn or once as many names are gathered as expected, so what
    // follows "m_pCloseB" is not compared.
    do {
        // Widgets that Tab can't reach are still in the chain and are passed over. A name that
        // turns up twice in succession is counted once.
        const QString name = widget->objectName();
        // The form's own fields, not the parts Qt builds inside them.
        if ((widget->focusPolicy() & Qt::TabFocus) && name.startsWith("m_p") &&
            (order.isEmpty() || order.last() != name))
            order.append(name);
        widget = widget->nextInFocusChain();
    } while (widget != first && order.size() < chained.size());
    // Joined into one string so that a failure prints both chains in full and the first difference
    // can be seen.
    EXPECT_EQ(order.join(" ").toStdString(), chained.join(" ").toStdString());

    // The gas and table pages keep the order in which they were made.
    for (const char *page : {"MultiComponentGas", "Table"}) {
        for (QWidget *child : Child<QWidget>(page)->findChildren<QWidget *>()) {
            SCOPED_TRACE(child->objectName().toStdString());
            // These two pages must not appear in the explicit chain. A field from them that is
            // added to kTabChain fails here as well as in the comparison above.
            EXPECT_FALSE(chained.contains(child->objectName()));
        }
    }
}

TEST_F(CKelvoSolverDataDockFormTest, TheLogListSelectsSeveralRowsTheOthersOne)
{
    // The file lists of three pages. The last number tells the selection modes apart: after a
    // click on row 0 and a Ctrl+click on row 2, a list for single selection holds one row and the
    // log list holds two.
    const struct {
        const char *list;
        int page;
        int selectedAfterCtrlClick;
    } cases[] = {
        {"m_pOutputFilesTable", 7, 1},
        {"m_pTableFilesTable", 8, 1},
        {"m_pLogFilesTable", 9, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        // Mouse clicks need a visible list with real coordinates, so its page has to be opened
        // first.
        ASSERT_NO_FATAL_FAILURE(ShowPage(c.page));
        auto *list = Child<CTableWidget>(c.list);
        ASSERT_NE(list, nullptr);
        list->setRowCount(3);
        // The table takes ownership of the items, so they are not deleted here.
        for (int row = 0; row < 3; ++row)
            list->setItem(row, 0, new QTableWidgetItem(QStringLiteral("file%1").arg(row)));
        // Lets the new rows be laid out before their rectangles are used as click positions.
        QCoreApplication::processEvents();
        // Clicks go to the viewport, because visualItemRect is given in its coordinates and not in
        // those of the table with its headers.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(0, 0)).center());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->item(2, 0)).center());
        EXPECT_EQ(list->selectionModel()->selectedRows().size(), c.selectedAfterCtrlClick);
        // Row 2 is selected in both modes: it either joins row 0 or replaces it.
        EXPECT_TRUE(list->item(2, 0)->isSelected());
        EXPECT_TRUE(list->horizontalHeader()->stretchLastSection());
    }
}

TEST_F(CKelvoSolverDataDockFormTest, ParametersTablesTakeDropsButNoTyping)
{
    for (const char *name : {"m_pOutputParametersTable", "m_pTableParametersTable", "m_pLogParametersTable"}) {
        SCOPED_TRACE(name);
        auto *table = Child<CTableWidget>(name);
        ASSERT_NE(table, nullptr);
        // Parameters come in by drop or through the add button's dialog, so their cells offer no
        // editor.
        EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Rows can be dropped onto the table but not dragged out of it.
        EXPECT_EQ(table->dragDropMode(), QAbstractItemView::DropOnly);
        EXPECT_TRUE(table->acceptDrops());
        EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
        // Guards the header lookups below, which would give null for a missing column.
        ASSERT_EQ(table->columnCount(), 3);
        EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Scope");
        EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "Description");
    }
    auto *files = Child<CTableWidget>("m_pOutputFilesTable");
    // The list of files differs from the parameter tables in that its names can be typed over.
    EXPECT_NE(files->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(CKelvoSolverDataDockFormTest, OddTextsStayAsTheSolverHasThem)
{
    // Leading blanks, double spaces and line breaks are part of the expected texts. Tidying a
    // caption in the form therefore fails this test.
    const struct {
        const char *name;
        const char *text;
    } captions[] = {
        {"m_pExplicitMultiStageT", "explicit Multi-Stage"},
        {"m_pWallDistanceEstimationT", " Wall Distance Estimation"},
        {"m_pTurbulentSchmidtT", "Turbulent  Schmidt\nNumber"},
        {"m_pSchmidtT", "Schmidt\nNumber"},
        {"m_pEndPointT", "Direction Vector "},
        {"m_pTableYT", "X"},
        {"m_pTableXT", "Y"},
        {"m_pTableZT", "Z"},
        {"m_pMCGPresetT_2", "Transport Database"},
        {"m_pReactionsFileT_2", "Thermo Database"},
    };
    for (const auto &c : captions) {
        SCOPED_TRACE(c.name);
        auto *label = Child<QLabel>(c.name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text);
    }
    auto *stop = Child<QCheckBox>("m_pNSResDropT");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->text(), "NS Residual\nDrop Of");
    EXPECT_EQ(stop->toolTip(), "Stop the simulation based on residual drop");
    // The table page's button shares the log page's hint, and in the same way all three add and
    // remove buttons below speak of an output file.
    EXPECT_EQ(Child<QWidget>("m_pAddTableParameterB")->statusTip(), "Set log file parameters");
    EXPECT_EQ(Child<QWidget>("m_pAddLogParameterB")->statusTip(), "Set log file parameters");
    EXPECT_EQ(Child<QWidget>("m_pAddOutputParameterB")->statusTip(), "Set output file parameters");
    for (const char *name : {"m_pRemoveOutputFileB", "m_pRemoveTableFileB", "m_pRemoveLogFileB"})
        EXPECT_EQ(Child<QWidget>(name)->toolTip(), "Remove output file") << name;
    for (const char *name : {"m_pAddOutputFileB", "m_pAddTableFileB", "m_pAddLogFileB"})
        EXPECT_EQ(Child<QWidget>(name)->toolTip(), "Add output file") << name;

    // The swapped names still put the headings in the order X, Y, Z.
    ASSERT_NO_FATAL_FAILURE(ShowPage(8));
    QList<QLabel *> headings{Child<QLabel>("m_pTableYT"), Child<QLabel>("m_pTableXT"), Child<QLabel>("m_pTableZT")};
    // Sorting by position on screen tests where the labels stand and not how they are named. The
    // positions are meaningful only because ShowPage has laid out the page.
    std::sort(headings.begin(), headings.end(), [](QLabel *a, QLabel *b) { return a->x() < b->x(); });
    EXPECT_EQ(headings[0]->text() + headings[1]->text() + headings[2]->text(), "XYZ");
}

// Marks every text of one translation context.
class CMarkingTranslator : public QTranslator
{
public:
    explicit CMarkingTranslator(const char *context) : m_sContext(context) {}
    // A QTranslator without a loaded file reports itself as empty, and installing an empty one
    // does not count as a success. This one makes its texts on the fly, so it has to say
    // otherwise.
    bool isEmpty() const override { return false; }
    // A null string means that this translator has no text, and the source text is used. Texts of
    // other contexts therefore stay unmarked, and a mark proves that the text was looked up in the
    // given context.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return m_sContext == context ? QStringLiteral("<%1>").arg(QString::fromUtf8(sourceText)) : QString();
    }

private:
    // Holds its own copy of the name, so the comparison in translate is by content and not by
    // address.
    QByteArray m_sContext;
};

TEST(CKelvoSolverDataDockTextsTest, TextsPassThroughTheDocksTranslationContext)
{
    CMarkingTranslator translator("CKelvoSolverDataDock");
    // The form fetches its texts while the dock is being constructed, so the translator must be in
    // place before that and is needed no longer afterwards.
    QCoreApplication::installTranslator(&translator);
    CKelvoSolverDataDock dock;
    QCoreApplication::removeTranslator(&translator);
    // The checks take one text of each sort: a title, a page, a button, a combo box entry, a
    // placeholder and a prefix. A text set without translation would come out without the angle
    // brackets.
    EXPECT_EQ(dock.windowTitle(), "<Solver>");
    EXPECT_EQ(dock.findChild<QToolBox *>("m_pToolBox")->itemText(0), "<Flow Condition>");
    EXPECT_EQ(dock.findChild<QAbstractButton *>("m_pCloseB")->text(), "<Close>");
    EXPECT_EQ(dock.findChild<QComboBox *>("m_pCFLPresetCB")->itemText(1), "<Balanced>");
    EXPECT_EQ(dock.findChild<QLineEdit *>("m_pRefAreaE")->placeholderText(), "<Default>");
    // The blank after "ISA" lies inside the brackets, so it is part of the text handed to
    // translators and has to be kept by them.
    EXPECT_EQ(dock.findChild<QSpinBox *>("m_pAtmosphereE")->prefix(), "<ISA >");
}
} // namespace
