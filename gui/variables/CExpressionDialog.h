#pragma once

#include "data/variables/FormulaReferences.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;

// Creates and edits the user's formula variables: the name, the formula
// with references inserted from the input tree and functions from button
// groups, the comparison switches and a live check of the formula. OK
// checks the name and the formula, creates or updates the variable and
// saves the custom variables with the preferences.
class CExpressionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CExpressionDialog(QWidget *parent = nullptr);

    // A new variable (id -1) of the location or the variable of the id; read
    // only, nothing can be changed.
    void Setup(qint64 simulationId, qint32 dataLocation, qint64 variableId, bool readOnly);

    // Inserts the text at the cursor and moves the cursor back by the count.
    void InsertText(const QString &text, int back);

    // What keeps the formula from being stored, empty when it may be; the
    // result's shape (0 scalar, 1 vector, 2 tensor) and whether it uses
    // gradients.
    QString ValidateFormula(qint32 &shape, bool &usesGradients) const;

    qint64 GetVariableId() const { return m_nVariableId; }
    const QVector<qint64> &GetListedIds() const { return m_ListedIds; }
    const ReferenceNameTable &GetReferenceNames() const { return m_ReferenceNames; }

public slots:
    void updateResultPreview();

private slots:
    void on_m_pOKB_clicked();
    void on_m_pCancelB_clicked();
    void on_m_pSimulationCompareCB_clicked();
    void on_m_pTimeCompareCB_clicked();
    void on_m_pInputTree_itemActivated(QTreeWidgetItem *item, int column);
    void on_m_pPlusB_clicked();
    void on_m_pMinusB_clicked();
    void on_m_pMultiplyB_clicked();
    void on_m_pDevideB_clicked();
    void on_m_pPiB_clicked();
    void on_m_pTanB_clicked();
    void on_m_pCosB_clicked();
    void on_m_pSinB_clicked();
    void on_m_pLogB_clicked();
    void on_m_pMaxB_clicked();
    void on_m_pMinB_clicked();
    void on_m_pAbsB_clicked();
    void on_m_pFloorB_clicked();
    void on_m_pCeilB_clicked();
    void on_m_pExpB_clicked();
    void on_m_pPowB_clicked();
    void on_m_pSqrtB_clicked();
    void on_m_pCloseBracketB_clicked();
    void on_m_pOpenBracketB_clicked();

private:
    void BuildForm();
    void BuildMathBox(QGridLayout *layout);
    void BuildOperatorGroups();
    void SetAdvancedVisible(bool visible);
    void RefreshInputTree();
    // Gives the variable the name and formula; false, with everything put
    // back, when it does not take the formula.
    bool StoreVariable();
    void Refuse(const QString &title, const QString &text);
    // Inserts what the math box button inserts.
    void InsertButtonText(const QObject *button);

    qint64 m_nSimulationId = -1;
    qint32 m_nDataLocation = 1;
    qint64 m_nVariableId = -1;
    QVector<qint64> m_ListedIds;
    ReferenceNameTable m_ReferenceNames;
    QVector<QWidget *> m_AdvancedBoxes;

    QLineEdit *m_pVariableNameE = nullptr;
    QTreeWidget *m_pInputTree = nullptr;
    QCheckBox *m_pSimulationCompareCB = nullptr;
    QCheckBox *m_pTimeCompareCB = nullptr;
    QTextEdit *m_pExpressionT = nullptr;
    QLabel *m_pResultT = nullptr;
    QVBoxLayout *m_pOperatorsL = nullptr;
    QPushButton *m_pAdvancedB = nullptr;
    QPushButton *m_pOKB = nullptr;
    QPushButton *m_pCancelB = nullptr;
};
