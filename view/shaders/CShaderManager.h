#pragma once

#include <QVector>

class CShaderProgram;

// The process-wide list of shader programs by id. The programs live until
// the process ends: the manager never deletes them. GUI thread only, with a
// context of the views' sharing group current wherever OpenGL is reached.
class CShaderManager
{
public:
    static CShaderManager *Instance();
    virtual ~CShaderManager();

    CShaderManager(const CShaderManager &) = delete;
    CShaderManager &operator=(const CShaderManager &) = delete;

    // Appends the program unless the id is registered already.
    void Register(int id, CShaderProgram *program);
    // Null for an id that is not registered.
    CShaderProgram *FindProgram(int id) const;

    // Makes the surface, vector and silhouette programs whose ids are not
    // registered yet; needs no context.
    void CreatePrograms();
    // Loads every program not linked yet, in registration order; false at
    // the first that fails, leaving the later ones untried.
    bool LinkAll();
    // Sends the preference colours and the outline flag to the surface and
    // vector programs (the vector program is left bound).
    void ApplyPreferences();

private:
    CShaderManager() = default;

    QVector<CShaderProgram *> m_Programs;
    QVector<int> m_Ids;
};
