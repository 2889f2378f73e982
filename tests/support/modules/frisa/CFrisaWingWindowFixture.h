#pragma once

#include "support/gui/CModuleWindowFixture.h"
#include "support/modules/frisa/FrisaWindowSteps.h"
#include "support/view/CPlot3DWindowScene.h"

#include <QDir>
#include <QString>
#include <QTemporaryDir>

// A main window test whose Frisa simulation takes the wing zones written into
// the test's folder.
class CFrisaWingWindowFixture : public CModuleWindowFixture
{
protected:
    // "File" > "Export" > "Input File..." into the test's folder, compared
    // with the expected file of the Frisa test data.
    void ExpectGeometry(const QString &name, const QString &expected)
    {
        ExpectExportedGeometry(*m_Window, QDir(m_Folder.path()).filePath(name),
                               QStringLiteral(MORVA_TEST_DATA_DIR "/frisa/") + expected, m_Scene.grid);
    }

    QTemporaryDir m_Folder;
    CPlot3DWindowScene m_Scene;
};
