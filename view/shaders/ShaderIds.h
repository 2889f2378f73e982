#pragma once

// The shader programs every view shares, by the id the drawables report.
namespace ShaderId
{
constexpr int Vector = 1;
constexpr int Surface = 2;
constexpr int Silhouette = 3;
} // namespace ShaderId

// Fixed vertex attribute locations of the surface and vector programs.
namespace ShaderAttribute
{
constexpr int Position = 0;
constexpr int Normal = 1;
constexpr int Value = 2;
constexpr int Threshold = 3;
constexpr int IsOutline = 4;
constexpr int Vector = 5;
constexpr int IJ = 6;
} // namespace ShaderAttribute
