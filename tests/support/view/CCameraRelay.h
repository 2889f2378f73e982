#pragma once

#include "view/opengl/SCameraOperator.h"

#include <QObject>
#include <QVector>

class COglViewer;

// The main window's camera relay for tests: a camera change that a pane
// sends goes to every other linked pane, counted per sending view index.
class CCameraRelay : public QObject
{
    Q_OBJECT

public:
    void Add(COglViewer *viewer);

    int m_nRelayed = 0;

private slots:
    void SlotCameraChange(qint64 viewIndex, CameraOperator_e kind, SCameraOperator record);

private:
    QVector<COglViewer *> m_Viewers;
};
