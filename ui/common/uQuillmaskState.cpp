/*
 * Holds the start-up addresses and the two run choices: Activate loads them once, and each
 * accepted click flips a choice and writes it.
 */
#include "uQuillmaskState.h"

#include "ProgramInfo.h"

void TQuillmaskState::Register() {
  const TStoreBudgetScope storeWork(startUpStoreBudget_);
  RegisterProgramInfo();
}

bool TQuillmaskState::Activate() {
  if (activated_) return false;
  activated_ = true;
  const TStoreBudgetScope storeWork(startUpStoreBudget_);
  mailAddress_ = ReadMailAddress();
  homepageAddress_ = ReadHomepageAddress();
  thorough_ = ReadThoroughChoice();
  pseudonyms_ = ReadPseudonymChoice();
  return true;
}

void TQuillmaskState::ChooseThorough() {
  thorough_ = !thorough_;
  WriteThoroughChoice(thorough_);
}

void TQuillmaskState::ChoosePseudonyms() {
  if (!PseudonymsEnabled()) return;
  pseudonyms_ = !pseudonyms_;
  WritePseudonymChoice(pseudonyms_);
}

TRunOptions TQuillmaskState::RunOptions(int year) const {
  // pseudonyms_ keeps its value while thorough_ is off, so both are combined here: thorough_ false
  // with pseudonyms_ true gives a run without pseudonyms.
  return {.thorough = thorough_, .pseudonyms = thorough_ && pseudonyms_, .year = year};
}
