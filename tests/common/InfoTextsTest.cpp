// The information window's lines, composed from the records.

#include <string>
#include <vector>

#include "BuildSettings.h"
#include "ProgramInfo.h"
#include "StoreFixture.h"
#include "uInfoTexts.h"

namespace {

std::vector<std::string> Lines(const TInfoTexts& texts) {
  return {texts.programName, texts.version, texts.date,      texts.makerName,
          texts.address,     texts.town,    texts.telephone, texts.logo};
}

}  // namespace

using InfoTextsTest = TStoreTest;

TEST_F(InfoTextsTest, ComposesTheRecordsLines) {
  RegisterProgramInfo();
  EXPECT_THAT(Lines(ReadInfoTexts()),
              ::testing::ElementsAre("Quillmask", "versie " + std::string(kProgramVersion), "10 september 2006", kMakerName, kMakerAddress,
                                     std::string(kMakerPostCode) + "  " + std::string(kMakerTown), kMakerTelephone,
                                     "Vantorel"));
}

// A value that cannot be read is empty; the version's prefix and the spaces
// between postal code and town stay.
TEST_F(InfoTextsTest, EmptyStoreLeavesOnlyTheFixedParts) {
  EXPECT_THAT(Lines(ReadInfoTexts()), ::testing::ElementsAre("", "versie ", "", "", "", "  ", "", ""));
}
