#include "gui/mainwindow/CPaneSceneWidths.h"

#include "view/panes/COglViewer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSize>
#include <QVector>

namespace
{
// Fit mode 1: the window keeps its width in the scene.
constexpr int kKeepSceneWidth = 1;
// Each round lays out one more level of the splitter tree.
constexpr int kMostLayoutRounds = 16;

QVector<QSize> Sizes(const QList<COglViewer *> &panes)
{
    QVector<QSize> sizes;
    for (const COglViewer *pane : panes)
        sizes.append(pane->size());
    return sizes;
}
} // namespace

CPaneSceneWidths::CPaneSceneWidths(const QList<COglViewer *> &panes)
{
    for (const COglViewer *pane : panes)
        m_Cameras.insert(pane, pane->GetCamera());
}

void CPaneSceneWidths::Add(const COglViewer &made, const COglViewer &from)
{
    const auto camera = m_Cameras.constFind(&from);
    if (camera != m_Cameras.constEnd())
        m_Cameras.insert(&made, *camera);
}

void CPaneSceneWidths::Restore(const QList<COglViewer *> &panes) const
{
    // The splitters and the panes' headlines settle their sizes through
    // posted layout requests, each of which may post the next.
    for (int round = 0; round < kMostLayoutRounds; ++round) {
        const QVector<QSize> before = Sizes(panes);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (Sizes(panes) == before)
            break;
    }
    for (COglViewer *pane : panes) {
        const auto camera = m_Cameras.constFind(pane);
        if (camera != m_Cameras.constEnd())
            pane->SetCamera(*camera, kKeepSceneWidth);
    }
}
