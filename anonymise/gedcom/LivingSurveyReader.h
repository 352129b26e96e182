#pragma once
// The first reading of a thorough run: tells a survey (LivingPeople.h) what
// each record shows of who may be alive. Its lines take their places in the
// tree as the copy's do (OpenLines.h), as though every value were masked, so
// that records and removed notes are where the copy finds them.

#include <cstdint>
#include <string>
#include <string_view>

#include "LivingPeople.h"
#include "OpenLines.h"

class TLivingSurveyReader {
 public:
  explicit TLivingSurveyReader(TLivingSurvey& survey) : survey_(survey) {}

  // A line of the file, in the file's order and code units (CodeUnits.h).
  template <class Units>
  void ReadLine(std::string_view line);

 private:
  TOpenLines lines_;
  TLivingSurvey& survey_;
  bool inHeader_ = false;  // the record is the header
  std::uint64_t factTag_ = 0;  // the level-1 line's tag; 0 for a death line saying N
  int placeLevel_ = -1;    // the level of the open PLAC, or -1
  int createLevel_ = -1;   // the level of the open CREA, or -1
  int pointerLevel_ = -1;  // the level of the nearest open line whose value is a pointer, or -1
  std::string pointedAbove_;  // its pointer
};
