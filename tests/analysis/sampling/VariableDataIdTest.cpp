#include "analysis/sampling/VariableDataId.h"

#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "support/data/VariableBuilders.h"

#include <gtest/gtest.h>

namespace
{
class VariableDataIdTest : public VariableTest
{
};
} // namespace

TEST_F(VariableDataIdTest, AVariableColumnComesBackAsTheVariableOfTheSameSignatureUnderItsNewId)
{
    const qint64 simulation = OpenTestSimulation(1);
    IVariable *pressure = MakeField(simulation, "p");
    MakeField(simulation, "rho");
    const QByteArray saved = EncodeVariableDataId(pressure->GetId());
    const QByteArray fixed = EncodeVariableDataId(-18);
    const QByteArray type = EncodeVariableDataId(999999);
    const QByteArray unknown = EncodeVariableDataId(4711);

    // The variable is registered again, as after a reopen, under another id.
    CVariableManager::Instance()->Remove(pressure->GetId());
    const qint64 again = MakeField(simulation, "p")->GetId();
    const struct
    {
        const char *label;
        QByteArray bytes;
        qint64 id;
    } cases[] = {
        {"a variable", saved, again},
        {"a fixed column", fixed, -18},
        {"the filter type", type, 999999},
        {"an id of no variable", unknown, -1},
        {"a damaged record", saved.left(5), -1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeVariableDataId(c.bytes), c.id) << c.label;
}
