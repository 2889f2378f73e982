/*
 * Owns at most one object and calls its Dispose exactly where ownership ends: on destruction, or
 * when Reset or a move assignment replaces it. Moving goes through Release, which empties the
 * source, so two handles don't both dispose of one object.
 */
#pragma once

#include <utility>

// Holds one handed-out grid or solution and gives it back with Dispose
// when it goes, on every path.
template <typename T>
class TDisposeHandle
{
public:
    explicit TDisposeHandle(T *object = nullptr) : m_pObject(object) {}
    ~TDisposeHandle() { Reset(); }
    TDisposeHandle(const TDisposeHandle &) = delete;
    TDisposeHandle &operator=(const TDisposeHandle &) = delete;
    TDisposeHandle(TDisposeHandle &&other) noexcept : m_pObject(other.Release()) {}
    TDisposeHandle &operator=(TDisposeHandle &&other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    void Reset(T *object = nullptr)
    {
        // The new pointer is in place before the old object's Dispose runs, so the handle no
        // longer points at an object being given back.
        T *old = std::exchange(m_pObject, object);
        if (old)
            old->Dispose();
    }
    T *Release() { return std::exchange(m_pObject, nullptr); }
    T *Get() const { return m_pObject; }
    T *operator->() const { return m_pObject; }
    explicit operator bool() const { return m_pObject != nullptr; }

private:
    T *m_pObject;
};
