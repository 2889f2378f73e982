/*
 * Owns the process-wide registry that maps shader ids to programs. CreatePrograms constructs the
 * programs, whose base constructor calls back into Register; LinkAll then compiles and links them,
 * and FindProgram serves lookups. ApplyPreferences pushes colours through the uniform locations
 * that linking resolves, so it has an effect only after LinkAll.
 */
#include "view/shaders/CShaderManager.h"

#include "core/preferences/CPreferences.h"
#include "core/startup/CManagerSingletons.h"
#include "view/shaders/CSilhouetteShaderProgram.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/CVectorShaderProgram.h"
#include "view/shaders/ShaderIds.h"

CShaderManager *CShaderManager::Instance()
{
    static CShaderManager instance;
    return &instance;
}

CShaderManager::~CShaderManager() = default;

void CShaderManager::Register(int id, CShaderProgram *program)
{
    // The first program under an id wins. Both lists grow together, so one index addresses a
    // program and its id.
    if (m_Ids.contains(id))
        return;
    m_Programs.append(program);
    m_Ids.append(id);
}

CShaderProgram *CShaderManager::FindProgram(int id) const
{
    const int index = m_Ids.indexOf(id);
    return index < 0 ? nullptr : m_Programs.at(index);
}

void CShaderManager::CreatePrograms()
{
    // Each main window asks; the programs are made once per process.
    if (!FindProgram(ShaderId::Surface))
        new CSurfaceShaderProgram();
    // The new object's pointer is not kept here because its constructor registers it.
    if (!FindProgram(ShaderId::Vector))
        new CVectorShaderProgram();
    if (!FindProgram(ShaderId::Silhouette))
        new CSilhouetteShaderProgram();
}

bool CShaderManager::LinkAll()
{
    // Walks a copy, so a registration during loading cannot disturb the iteration.
    const QVector<CShaderProgram *> programs = m_Programs;
    for (CShaderProgram *program : programs) {
        if (!program->isLinked() && !program->Load())
            return false;
    }
    return true;
}

void CShaderManager::ApplyPreferences()
{
    const SCachedPreferences &cached = CPreferences::Instance().Cached;
    const QColor nanColor(255, 102, 178, 255);
    // The vector program derives from the surface program, so one cast serves both; a missing id
    // yields null and is skipped.
    for (int id : {ShaderId::Surface, ShaderId::Vector}) {
        auto *program = dynamic_cast<CSurfaceShaderProgram *>(FindProgram(id));
        // Uniform values go to the program currently bound, hence the bind before sending.
        if (!program || !program->bind())
            continue;
        program->SetPreferenceUniforms(cached.HighlightColor, cached.SelectColor, cached.OutlineColor, nanColor,
                                       cached.PreviewColor, cached.UseOutlineColor);
    }
}

namespace
{
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::Shader, [] { CShaderManager::Instance(); });
} // namespace
