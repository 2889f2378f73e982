#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

// std::allocator's storage, but an entry made without a value is left unset
// when its type is trivially copyable (its default constructor, member
// initializers included, is not run): a vector that grows by resize() or
// emplace_back() then writes nothing into its new entries, so that a list
// sized ahead is written once, by whoever fills it. Copies and entries made
// from a value are made as usual.
template <typename T>
class TUnsetAllocator
{
public:
    using value_type = T;

    template <typename U>
    struct rebind
    {
        using other = TUnsetAllocator<U>;
    };

    TUnsetAllocator() noexcept = default;
    template <typename U>
    TUnsetAllocator(const TUnsetAllocator<U> &) noexcept
    {
    }

    T *allocate(size_t count) { return std::allocator<T>().allocate(count); }
    void deallocate(T *p, size_t count) noexcept { std::allocator<T>().deallocate(p, count); }

    template <typename U>
    void construct(U *p) noexcept(std::is_nothrow_default_constructible<U>::value)
    {
        if constexpr (!std::is_trivially_copyable<U>::value || !std::is_trivially_destructible<U>::value)
            ::new (static_cast<void *>(p)) U();
    }
    template <typename U, typename... Args>
    void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }

    template <typename U>
    bool operator==(const TUnsetAllocator<U> &) const noexcept
    {
        return true;
    }
    template <typename U>
    bool operator!=(const TUnsetAllocator<U> &) const noexcept
    {
        return false;
    }
};

// A vector whose resize() leaves new entries of a trivially copyable T unset.
template <typename T>
using TUnsetVector = std::vector<T, TUnsetAllocator<T>>;
