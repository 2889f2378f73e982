#pragma once

#include <QDialog>
#include <QString>

class CCFLDialogForm;

// One growth segment of a CFL schedule: the growth method (a caption index
// of FrisaCFLGrowthNames), its iteration count and the CFL reached at its
// end. The results hold after the dialog was accepted; OK refuses a CFL
// that is not a number above 0 ("Invalid CFL Value"), naming the rule and
// the segment.
class CCFLDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CCFLDialog(QWidget *parent = nullptr);
    ~CCFLDialog() override;

    void SetGrowth(int growth);
    void SetIterations(int iterations);
    void SetCFL(double cfl);
    // What a refusal calls the segment: "segment 2 of the Mean Flow CFL".
    void SetSegmentName(const QString &segment);

    int m_Growth = 0;
    qint64 m_Iterations = 100;
    double m_CFL = 1.0;

private slots:
    void on_m_pCancelB_clicked();
    void on_m_pOKB_clicked();

private:
    CCFLDialogForm *m_pForm = nullptr;
    QString m_Segment;
};
