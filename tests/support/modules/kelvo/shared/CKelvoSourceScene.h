#pragma once

#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/gui/CRecordingMainWindow.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A Kelvo simulation shown in view 1 of a recording main window, a folder
// for the CGNS and layout files the test writes, and a scripted prompt
// service that records every box. The working directory is put back after
// each test.
class CKelvoSourceScene : public ::testing::Test
{
public:
    static constexpr qint64 kViewId = 1;

protected:
    void SetUp() override;
    void TearDown() override;
    // The simulation each scene shows (a Kelvo one).
    virtual CKelvoSimulation *MakeSimulation() const { return new CKelvoSimulation(); }

public:
    // The path of the name in the folder.
    QString Path(const QString &name) const;
    // Writes the zones into base 1 of the file; its path.
    QString WriteCgns(const QString &name, const std::vector<CCgnsWriter::SZone> &zones) const;
    QString WriteBases(const QString &name, const std::vector<CCgnsWriter::SBase> &bases) const;
    // A layout file listing the files, one per line.
    QString WriteLayout(const QString &name, const QStringList &cgnsFiles) const;

    // The boxes shown so far as "title: text".
    QStringList Boxes() const;
    // The status-bar texts shown so far.
    QStringList StatusTexts() const;

    // A second simulation in a view of its own, replacing the first.
    void Renew();

protected:
    QTemporaryDir m_Folder;
    // The working directory before the test, current again after it.
    QString m_WorkingFolder;
    CRecordingMainWindow m_Window;
    std::unique_ptr<CScriptedPromptService> m_pPrompts;
    CKelvoSimulation *m_pSimulation = nullptr;
    qint64 m_nSimulationId = -1;
};
