#pragma once
// The window's busy state (the hourglass) for as long as a TBusy lives, also
// when what it covers throws: both windows show it while a check reads its
// file, as a run shows it.

#include "RunInterfaces.h"

class TBusy {
 public:
  explicit TBusy(IRunHost& host) : host_(host) { host_.BeginBusy(); }
  ~TBusy() { host_.EndBusy(); }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;

 private:
  IRunHost& host_;
};
