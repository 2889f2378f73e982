#pragma once

#include "data/formula/IFieldExprNames.h"

#include <QString>
#include <QVector>

// A name resolver over a fixed list: the input index is the position in the
// list, matched by the exact reference text.
class CFakeFieldExprNames : public IFieldExprNames {
public:
    struct SInput {
        QString name;
        int shape;
    };

    explicit CFakeFieldExprNames(QVector<SInput> inputs)
        : m_inputs(std::move(inputs))
    {
    }

    // a, b: scalars; V, W: vectors; T: a shape formulas cannot use;
    // " spaced ": a scalar whose name keeps its blanks.
    static CFakeFieldExprNames Standard()
    {
        return CFakeFieldExprNames({{"a", 0}, {"b", 0}, {"V", 1}, {"W", 1}, {"T", 2}, {" spaced ", 0}});
    }

    int GetCount() const override { return m_inputs.size(); }

    int Resolve(const QString &reference, int &shape) const override
    {
        for (int i = 0; i < m_inputs.size(); ++i)
            if (m_inputs[i].name == reference) {
                shape = m_inputs[i].shape;
                return i;
            }
        return -1;
    }

private:
    QVector<SInput> m_inputs;
};
