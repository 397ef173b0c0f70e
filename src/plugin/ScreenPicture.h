#pragma once

#include "plugin/Exports.h"

// Arms the next modal showing of the list screen to be pictured instead of waiting for a
// person (the body of TalixPictureNextScreen). The screen's own entry runs unchanged, so the
// clock guard still decides whether there is a screen at all.
void ArmScreenPicture(TalixScreenPicture* request);

// Forgets an armed picture whose screen never came (the library is shutting down).
void DisarmScreenPicture();
