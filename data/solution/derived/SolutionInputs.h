#pragma once

#include <QVector>

#include <algorithm>

// What solutions derived from a list of input solutions do with all of
// their inputs alike.
namespace SolutionInputs
{

template <typename Solution>
void DisposeEach(const QVector<Solution *> &inputs)
{
    for (Solution *input : inputs) {
        if (input)
            input->Dispose();
    }
}

template <typename Solution>
void CreateEachStorage(const QVector<Solution *> &inputs)
{
    for (Solution *input : inputs)
        input->CreateStorage();
}

template <typename Solution>
bool EachHasStorage(const QVector<Solution *> &inputs)
{
    return std::all_of(inputs.begin(), inputs.end(), [](Solution *input) { return input->HasStorage(); });
}

} // namespace SolutionInputs
