#pragma once

// Whether another thread could take the CGNS lock right now.
bool CgnsLockFreeInAnotherThread();
