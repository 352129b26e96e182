#pragma once
// The status bars of both windows are a run's progress sink.

#include "RunAnonymisation.h"

// Puts the defaults back in the three status texts.
void ResetStatusTexts(IRunProgress& progress);
