#pragma once

// The control colours of the Magma, Inferno, Plasma and Viridis presets:
// rows 0 to 254 of the perceptual tables of the same names.
extern const unsigned char kMagmaRows[255][3];
extern const unsigned char kInfernoRows[255][3];
extern const unsigned char kPlasmaRows[255][3];
extern const unsigned char kViridisRows[255][3];
