/*
 * Fills a TInfoTexts from the program and maker records, with all reads under one store budget.
 */
#include "uInfoTexts.h"

#include "ProgramInfo.h"
#include "StoreBudget.h"
#include "uTeksten.h"

TInfoTexts ReadInfoTexts() {
  TStoreBudget budget;
  const TStoreBudgetScope storeWork(budget);
  TInfoTexts texts;
  texts.programName = ReadProgramName();
  texts.version = kVersionPrefix + ReadProgramVersion();
  texts.date = ReadProgramDate();
  texts.makerName = ReadMakerName();
  texts.address = ReadMakerAddress();
  // Read before the line is joined: the operands of + have no fixed order of evaluation.
  const std::string postCode = ReadMakerPostCode();
  texts.town = postCode + kTownSeparator + ReadMakerTown();
  texts.telephone = ReadMakerTelephone();
  texts.logo = ReadMakerLogo();
  return texts;
}
