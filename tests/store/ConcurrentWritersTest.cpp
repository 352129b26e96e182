// Several processes writing the store at the same moment, from a store that
// does not exist yet: no write may be lost and the file must stay sound.

#include "BuildSettings.h"
#include "ProgramInfo.h"
#include "StoreFixture.h"
#include "RegistryAccess.h"

using ::testing::ElementsAre;

namespace {

using TConcurrentWriters = TStoreTest;

TEST_F(TConcurrentWriters, LoseNoWrite) {
  constexpr int kWriters = 8;
  constexpr int kValuesEach = 40;
  std::vector<int> processes;
  for (int writer = 0; writer < kWriters; ++writer) {
    // The processes are all started before the first wait, so that their writes overlap. Waiting
    // inside this loop would run them one after another.
    processes.push_back(StartProgram(STORE_WRITE_MANY_PROGRAM, {std::to_string(writer), std::to_string(kValuesEach)}));
  }
  for (int process : processes) EXPECT_EQ(WaitForProgram(process), 0);

  // Each number is stored twice: under the key the writers share and under one of four subkeys of
  // the writer's own key. Writer 2 stores its number 7 as the value "2-7" in Gedeeld and in
  // Schrijver2\Laag3, since 7 % 4 is 3.
  const TRegRead reader;
  for (int writer = 0; writer < kWriters; ++writer) {
    for (int number = 0; number < kValuesEach; ++number) {
      const std::string value = std::to_string(writer) + "-" + std::to_string(number);
      ASSERT_EQ(reader.Read(TRegRoot::CurrentUser, "Software\\Proef\\Gedeeld", "", value), value);
      ASSERT_EQ(reader.Read(TRegRoot::CurrentUser, "Software\\Proef\\Schrijver" + std::to_string(writer),
                            "\\Laag" + std::to_string(number % 4), value),
                value);
    }
  }
  TRawStore raw(StoreFile());
  EXPECT_THAT(raw.Column("PRAGMA integrity_check"), ElementsAre("ok"));
  EXPECT_THAT(raw.Column("SELECT count(*) FROM vals"), ElementsAre(std::to_string(2 * kWriters * kValuesEach)));
  // Software, Proef and Gedeeld are common to the writers, and each writer adds its own key with
  // four Laag keys below it: 3 + 8 * 5 = 43. A higher count would mean that a shared parent was
  // stored twice.
  EXPECT_THAT(raw.Column("SELECT count(*) FROM keys"), ElementsAre(std::to_string(3 + kWriters * 5)));
}

TEST_F(TConcurrentWriters, ProgramsStartingTogetherLeaveCompleteRecords) {
  std::vector<int> processes;
  for (int program = 0; program < 6; ++program) processes.push_back(StartProgram(STORE_REGISTER_PROGRAM, {}));
  for (int process : processes) EXPECT_EQ(WaitForProgram(process), 0);

  EXPECT_EQ(ReadMakerLogo(), "Vantorel");
  EXPECT_EQ(ReadMakerTelephone(), kMakerTelephone);
  EXPECT_EQ(ReadHomepageAddress(), kMakerHomepage);
  EXPECT_EQ(ReadProgramName(), "Quillmask");
  EXPECT_EQ(ReadMailAddress(), kSupportEmail);
  TRawStore raw(StoreFile());
  EXPECT_THAT(raw.Column("PRAGMA integrity_check"), ElementsAre("ok"));
  // Ten values of the maker and seven of the program; more would mean that two processes each
  // added the same value.
  EXPECT_THAT(raw.Column("SELECT count(*) FROM vals"), ElementsAre("17"));
}

}  // namespace
