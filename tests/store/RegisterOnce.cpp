// Registers the program information once, as the program does at start-up, so
// that tests can run it from several folders and as several processes at once.

#include "ProgramInfo.h"

int main() {
  RegisterProgramInfo();
  return 0;
}
