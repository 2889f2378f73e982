#pragma once

// The ways of forgetting loaded grids and solutions so that they are read
// again on their next use. The grid and solution managers register theirs
// from their own sources with a static Registration; ReleaseLoadedData runs
// them all.
class CLoadedDataReleasers
{
public:
    using Releaser = void (*)();

    struct Registration
    {
        explicit Registration(Releaser release);
    };

    // Runs every registered releaser, in registration order.
    static void ReleaseAll();
};
