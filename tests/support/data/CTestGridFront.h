#pragma once

#include "data/grid/CGridDoublePrecision.h"

#include <atomic>

// A registered front for grid-manager tests: a double-precision storage
// (filled by the installed grid readers on first access) that reports no
// storage until CreateStorage, as a fresh grid mask does. Live() counts the
// fronts that exist.
class CTestGridFront : public CGridDoublePrecision
{
public:
    CTestGridFront() { ++s_live; }
    ~CTestGridFront() override { --s_live; }

    bool HasStorage() override { return m_bStorage; }
    void CreateStorage() override { m_bStorage = true; }

    static int Live() { return s_live.load(); }

private:
    std::atomic<bool> m_bStorage{false};
    static std::atomic<int> s_live;
};
