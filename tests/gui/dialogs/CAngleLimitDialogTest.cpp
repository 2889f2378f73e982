/*
 * Opens the dialog on a given stored limit, enters degrees, presses OK or Cancel and compares the
 * preference left behind, which holds radians.
 */
#include "gui/dialogs/CAngleLimitDialog.h"

#include "core/preferences/CPreferences.h"
#include "support/gui/CTemporarySettings.h"

#include <QDoubleSpinBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace
{
constexpr const char *kKey = "Data.AngleLimit";
// Passed as the default on reading, so a missing entry comes back as -1, which no case uses as a
// real limit.
constexpr double kAbsent = -1.0;
} // namespace

TEST(CAngleLimitDialogTest, ShowsTheStoredLimitInDegreesAndStoresRadiansOnOkOnly)
{
    // 1 radian is 57.2958 degrees, shown as 57.30, and 360 degrees is stored as 2 pi. Accepting
    // the untouched default of 30 leaves no entry.
    const struct
    {
        double stored; // kAbsent: no entry
        QString shown;
        double entered;
        bool ok;
        double after; // kAbsent: no entry
    } cases[] = {
        {kAbsent, "30.00", 30.0, true, kAbsent},
        {kAbsent, "30.00", 360.0, true, 6.283185307179586},
        {1.0, "57.30", 0.0, true, 0.0},
        {1.0, "57.30", 90.0, false, 1.0},
        {kAbsent, "30.00", 45.0, false, kAbsent},
    };
    for (const auto &c : cases) {
        // Made anew for each row: the fourth leaves 1.0 stored, yet the fifth must find no entry.
        CTemporarySettings settings;
        CPreferences &preferences = CPreferences::Instance();
        if (c.stored != kAbsent)
            preferences.SetDouble(kKey, c.stored, kAbsent);
        CAngleLimitDialog dialog;
        EXPECT_EQ(dialog.windowTitle(), "Angle Limit");
        EXPECT_EQ(dialog.m_pAngleE->text(), c.shown) << c.entered;
        dialog.m_pAngleE->setValue(c.entered);
        (c.ok ? dialog.m_pApplyB : dialog.m_pCancelB)->click();
        EXPECT_EQ(dialog.result(), c.ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(preferences.GetDouble(kKey, kAbsent), c.after) << c.entered;
        // An entry equal to the default is not kept.
        EXPECT_EQ(preferences.GetDoubleNames("Data").contains("AngleLimit"), c.after != kAbsent) << c.entered;
    }
}
