#pragma once

#include <QString>

// Gives this test process a D-Bus session bus of its own with an unlocked
// gnome-keyring secret service whose keyrings live in a temporary directory,
// so credential store tests never reach the user's keyring. The first call
// starts both daemons and points the process at the bus; later calls reuse
// them. Call it before anything in the process talks to D-Bus.
// Returns an empty string when the service is ready, else the reason why not.
QString StartPrivateSecretService();
