/*
 * Builds a one-block test simulation whose nodes sit at their own index triples, so positions and
 * indices compare directly. The constructor registers the variables, then creates the item, then
 * adds the block under that item's id; the lookups read what it stored.
 */
#include "support/view/CSurfaceBlockScene.h"

#include "core/items/CItem.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "support/core/CTestSimulation.h"

CSurfaceBlockScene::CSurfaceBlockScene(const IVector3D &dims, const std::vector<IVector3D> &holes,
                                       const std::vector<std::pair<QString, Field>> &extra, double holeValue)
{
    m_nF = m_Scene.AddVariable("f", [](const DVector3D &p) { return p.x + 2.0 * p.y; });
    // Exact comparison works because the nodes lie at whole-number coordinates. The holes are
    // captured by value, so the function does not depend on the caller's vector.
    m_nHole = m_Scene.AddVariable("Hole", [holes, holeValue](const DVector3D &p) {
        for (const IVector3D &h : holes)
            if (p == DVector3D{double(h.i), double(h.j), double(h.k)})
                return holeValue;
        return 1.0;
    });
    CVariableManager::Instance()->FindVariable(m_nHole)->SetBlanking(true);
    m_Variables = {{"f", m_nF}, {"Hole", m_nHole}};
    for (const auto &field : extra)
        m_Variables.emplace_back(field.first, m_Scene.AddVariable(field.first, field.second));
    m_pItem = m_Scene.Simulation()->Add(TestModule::kBlockType);
    m_pItem->SetDimensions(dims);
    m_pItem->SetGridType(1);
    m_Scene.AddBlock(m_pItem->GetId(), dims, [](qint64 i, qint64 j, qint64 k) {
        return DVector3D{double(i), double(j), double(k)};
    });
}

qint64 CSurfaceBlockScene::ItemId() const
{
    return m_pItem->GetId();
}

// The first match wins, so an extra field named "f" does not hide the built-in one. An unknown
// name gives -1.
qint64 CSurfaceBlockScene::Variable(const QString &name) const
{
    for (const auto &v : m_Variables)
        if (v.first == name)
            return v.second;
    return -1;
}
