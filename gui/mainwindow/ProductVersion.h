#pragma once

// The product's version identifier, shown in the window title and the about box.
inline constexpr const char *kProductName = "MORVA";
inline constexpr const char *kProductVersion = "0.1";
// The data-format version of the files the program writes.
inline constexpr const char *kIoVersion = "2.9";
