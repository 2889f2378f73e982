/*
 * Checks that the shader manager links its programs once and in order, and that a failed link ends
 * the process. The failure cannot be observed from inside, so the last test starts this same
 * executable again, filtered to LinkFailureChild and with an environment variable set. The child
 * prints the prompt it receives, and the parent judges the output and the exit code. In an
 * ordinary run the variable is unset and the child test skips itself.
 */
#include "view/shaders/CShaderManager.h"

#include "support/gui/CScriptedPromptService.h"
#include "support/view/CGLViewFixture.h"
#include "view/shaders/CShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace
{
// Adds nothing to the fixture but the suite name, which the child's test filter spells out and
// must match.
class ShaderManagerTest : public CGLViewFixture
{
};

constexpr const char *kLinkFailureChild = "MORVA_VIEW_LINK_FAILURE_CHILD";
} // namespace

TEST_F(ShaderManagerTest, LinkAllLinksSurfaceVectorSilhouetteInOrderAndASecondCallNothing)
{
    COpenGLDrawer *view = MakeView(64, 64);
    view->makeCurrent();
    CShaderManager *manager = CShaderManager::Instance();
    ASSERT_TRUE(manager->LinkAll());
    CShaderProgram *surface = manager->FindProgram(ShaderId::Surface);
    CShaderProgram *vector = manager->FindProgram(ShaderId::Vector);
    CShaderProgram *silhouette = manager->FindProgram(ShaderId::Silhouette);
    ASSERT_TRUE(surface && vector && silhouette);
    EXPECT_TRUE(surface->isLinked() && vector->isLinked() && silhouette->isLinked());
    // Names are handed out in creation order, so the walk went surface, vector, silhouette.
    EXPECT_LT(surface->programId(), vector->programId());
    EXPECT_LT(vector->programId(), silhouette->programId());
    EXPECT_TRUE(manager->LinkAll());
    // Each program still has its two shaders after the second call; linking again from scratch
    // would have attached more.
    for (CShaderProgram *program : {surface, vector, silhouette})
        EXPECT_EQ(program->shaders().size(), 2);
    EXPECT_EQ(manager->FindProgram(99), nullptr);
}

// Run only as the child process of the test below.
TEST_F(ShaderManagerTest, LinkFailureChild)
{
    if (qEnvironmentVariableIsEmpty(kLinkFailureChild))
        GTEST_SKIP() << "runs as a child process only";
    QTemporaryDir directory;
    const QString broken = directory.filePath("broken.glsl");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#version 120\nvoid main() { gl_FragColor = undefinedName; }\n");
    file.close();
    // Must exist before MakeView, the call in which the process is expected to end. The fragment
    // source uses an undeclared name, so it cannot compile.
    new CShaderProgram(77, ":/shaders/surfaceVertexShader.glsl", QString(), broken);
    CScriptedPromptService prompts;
    prompts.SetOnPrompt([](const CScriptedPromptService::SPrompt &prompt) {
        std::printf("prompt %s %s %s\n", qPrintable(prompt.kind), qPrintable(prompt.title), qPrintable(prompt.text));
    });
    prompts.Answer(QVariant());
    MakeView(64, 64);
    // Reached only if the process survives. The parent searches the output for this text and
    // expects not to find it.
    ADD_FAILURE() << "the process went on after the failed link";
}

TEST_F(ShaderManagerTest, AProgramThatFailsToLinkEndsTheProcessWithTheSystemInformation)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kLinkFailureChild, "1");
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ShaderManagerTest.LinkFailureChild"});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    // A normal exit with a non-zero code means the process ended itself; a crash would fail the
    // first check.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(child.exitCode(), 0);
    EXPECT_TRUE(output.contains("prompt critical Error! Failed to link shaders")) << qPrintable(output);
    EXPECT_TRUE(output.contains("Failed to link shaders\n"));
    EXPECT_TRUE(output.contains("System Info:\nOpenGL Vendor: "));
    EXPECT_FALSE(output.contains("the process went on"));
}
