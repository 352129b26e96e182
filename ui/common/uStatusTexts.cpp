#include "uStatusTexts.h"

void ResetStatusTexts(IRunProgress& progress) {
  progress.ShowLinesRead({});
  progress.ShowElapsed({});
  progress.ShowLinesWritten({});
}
