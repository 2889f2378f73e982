/*
 * Holds one program-wide import browser callback, empty until one is installed, and runs it on
 * request.
 */
#include "modules/kelvo/model/sources/KelvoImportBrowser.h"

#include <utility>

namespace
{
KelvoImportBrowser &Installed()
{
    static KelvoImportBrowser browser;
    return browser;
}
} // namespace

KelvoImportBrowser SetKelvoImportBrowser(KelvoImportBrowser browser)
{
    // Handing back the former browser lets the caller reinstall it later.
    return std::exchange(Installed(), std::move(browser));
}

bool RunKelvoImportBrowser(const QString &folder, bool offerCase, SKelvoSourceSelection &selection)
{
    // The first test matters because calling an empty std::function throws.
    return Installed() && Installed()(folder, offerCase, selection);
}
