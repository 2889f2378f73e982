#pragma once

// The installed maker of an interface's objects: the layer that implements
// the interface installs its maker when the library loads, with a static
// Installation in the implementing source. Derive the interface from
// TInstalledMaker<Interface, Args...>, declare the instance extern in its
// header and instantiate it in its source.
template <class Product, class... Args>
class TInstalledMaker
{
public:
    using Maker = Product *(*)(Args...);

    struct Installation
    {
        explicit Installation(Maker maker) { Installed = maker; }
    };

    // A new object the caller owns; null while no maker is installed.
    static Product *Make(Args... args) { return Installed ? Installed(args...) : nullptr; }
    // Installs another maker and returns the one it replaces.
    static Maker Replace(Maker maker)
    {
        const Maker replaced = Installed;
        Installed = maker;
        return replaced;
    }

private:
    static Maker Installed;
};

template <class Product, class... Args>
typename TInstalledMaker<Product, Args...>::Maker TInstalledMaker<Product, Args...>::Installed = nullptr;
