// The maker and program records as the start-up registration leaves them, and
// their readers.

#include <functional>

#include "BuildSettings.h"
#include "ProgramInfo.h"
#include "StoreFixture.h"
#include "RegistryAccess.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

constexpr TRegRoot kRoot = TRegRoot::CurrentUser;
const std::string kMakerKey = "Software\\Vantorel";
const std::string kProgramKey = "Software\\Vantorel\\Quillmask\\1.00\\Programma";

std::string Read(const std::string& key, std::string_view name) { return TRegRead().Read(kRoot, key, "", name); }
void Write(const std::string& key, std::string_view name, std::string_view data) {
  TRegWrite().Write(kRoot, key, "", name, data);
}

// On Linux /proc/self/exe links to the running program file. Registration called from a test runs
// in the test's own process, so the folder it records is that of the test program.
std::string ThisProgramsFolder() { return fs::read_symlink("/proc/self/exe").parent_path().string() + "/"; }

// The expected numbers are the digits without the dot, filled up with zeros on the right to three
// digits: "4.1" gives 410 and "12.5" gives 125. So "10" becomes 100 and ranks below "4", which
// becomes 400. Other characters, a second dot or a number too large for an int give 0.
TEST(NormaliseVersion, ReadsMajorAndMinorDigits) {
  const struct {
    std::string_view text;
    int expected;
  } cases[] = {
      {"", 0},        {"4", 400},      {"4.1", 410},   {"1.00", 100},  {"12.5", 125},
      {"10", 100},    {"3", 300},      {"5", 500},     {"4.10", 410},  {"400", 400},
      {"4000", 4000}, {"abc", 0},      {"4a", 0},      {"1.2.3", 0},   {" 4", 0},
      {".5", 500},    {"99999999999", 0},
  };
  for (const auto& version : cases) EXPECT_EQ(NormaliseVersion(version.text), version.expected) << version.text;
}

using TRegisterProgramInfo = TStoreTest;

TEST_F(TRegisterProgramInfo, FirstStartWritesBothRecordsInOrder) {
  RegisterProgramInfo();

  // Ordering by rowid shows the order in which the values were added, so this also pins that
  // Versie follows the contact values.
  TRawStore raw(StoreFile());
  EXPECT_THAT(raw.Rows("SELECT name, data FROM vals WHERE path = 'Software\\Vantorel' ORDER BY rowid"),
              ElementsAreArray<std::vector<std::string>>({
                  {"Logo", "Vantorel"},
                  {"Naam", std::string(kMakerName)},
                  {"Adres", std::string(kMakerAddress)},
                  {"Postcode", std::string(kMakerPostCode)},
                  {"Plaats", std::string(kMakerTown)},
                  {"Telefoon", std::string(kMakerTelephone)},
                  {"GiroNummer", std::string(kMakerGiroNumber)},
                  {"Email", std::string(kMakerEmail)},
                  {"HomePage", std::string(kMakerHomepage)},
                  {"Versie", "4"},
              }));
  EXPECT_THAT(raw.Rows("SELECT name, data FROM vals WHERE path = '" + kProgramKey + "' ORDER BY rowid"),
              ElementsAreArray<std::vector<std::string>>({
                  {"Naam", "Quillmask"},
                  {"Versie", "1.00"},
                  {"Datum", "10 september 2006"},
                  {"Exe", "Quillmask.exe"},
                  {"Help", "Quillmask.hlp"},
                  {"Email", std::string(kSupportEmail)},
                  {"Path", ThisProgramsFolder()},
              }));
  // A single row means that all the values carry type 1, one of the types that are read back as
  // text.
  EXPECT_THAT(raw.Column("SELECT DISTINCT type FROM vals"), ElementsAre("1"));
}

TEST_F(TRegisterProgramInfo, ReadersGiveTheRecordsBack) {
  RegisterProgramInfo();

  const struct {
    std::string (*reader)();
    std::string_view expected;
  } readers[] = {
      {ReadMailAddress, kSupportEmail},    {ReadHomepageAddress, kMakerHomepage}, {ReadProgramName, "Quillmask"},
      {ReadProgramVersion, "1.00"},        {ReadProgramDate, "10 september 2006"}, {ReadMakerName, kMakerName},
      {ReadMakerAddress, kMakerAddress},   {ReadMakerPostCode, kMakerPostCode},   {ReadMakerTown, kMakerTown},
      {ReadMakerTelephone, kMakerTelephone}, {ReadMakerLogo, "Vantorel"},
  };
  for (const auto& reader : readers) EXPECT_EQ(reader.reader(), reader.expected);
}

TEST_F(TRegisterProgramInfo, ReadersFollowWhatOtherProgramsStore) {
  RegisterProgramInfo();
  // Registration spelled these names "Postcode" and "Email". Names match without letter case, so
  // the writes replace the registered values instead of adding a second one beside them.
  Write(kMakerKey, "PostCode", "9999 ZZ");
  Write(kProgramKey, "email", "ander@example.com");

  EXPECT_EQ(ReadMakerPostCode(), "9999 ZZ");
  EXPECT_EQ(ReadMailAddress(), "ander@example.com");
}

TEST_F(TRegisterProgramInfo, ReadersOfAnEmptyStoreGiveEmptyTexts) {
  EXPECT_EQ(ReadMailAddress(), "");
  EXPECT_EQ(ReadHomepageAddress(), "");
  EXPECT_EQ(ReadMakerLogo(), "");
  // The readers must not create the store as a side effect of looking for it.
  EXPECT_FALSE(fs::exists(StoreFile()));
}

TEST_F(TRegisterProgramInfo, NewerContactGroupAndPresentIdentityAreKept) {
  // These versions normalise to 400, 400, 410 and 500. None is below the 400 of the "4" that
  // registration writes, so the contact values stay as they are.
  for (std::string_view version : {"4", "4.0", "4.1", "5"}) {
    // Logo and Naam must both be filled here, because an empty one would have the identity
    // rewritten whatever the version is.
    Write(kMakerKey, "Logo", "Ander logo");
    Write(kMakerKey, "Naam", "Andere naam");
    Write(kMakerKey, "Versie", version);
    Write(kMakerKey, "Adres", "Elders 9");

    RegisterProgramInfo();

    EXPECT_EQ(ReadMakerLogo(), "Ander logo") << version;
    EXPECT_EQ(ReadMakerName(), "Andere naam") << version;
    EXPECT_EQ(Read(kMakerKey, "Versie"), version);
    EXPECT_EQ(ReadMakerAddress(), "Elders 9") << version;
    // No round stores a telephone number, so an empty one shows that the contact group was not
    // filled in even in part.
    EXPECT_EQ(ReadMakerTelephone(), "") << version;
  }
}

TEST_F(TRegisterProgramInfo, OlderContactGroupIsRewritten) {
  // These normalise to 300, 100, 0, 399 and 125, all below 400. "10" and "12.5" count as older
  // because the numbers are compared after normalising.
  for (std::string_view version : {"3", "10", "letters", "3.99", "12.5"}) {
    // The store is kept between rounds, and the round before left version 4 and the maker's own
    // values in it. The old version, the other address and the empty telephone number therefore
    // have to be put back each time.
    Write(kMakerKey, "Versie", version);
    Write(kMakerKey, "Adres", "Elders 9");
    Write(kMakerKey, "Telefoon", "");

    RegisterProgramInfo();

    EXPECT_EQ(Read(kMakerKey, "Versie"), "4") << version;
    EXPECT_EQ(ReadMakerAddress(), kMakerAddress) << version;
    EXPECT_EQ(ReadMakerTelephone(), kMakerTelephone) << version;
  }
}

TEST_F(TRegisterProgramInfo, IdentityIsRewrittenWhenEitherValueIsMissing) {
  for (std::string_view missing : {"Logo", "Naam"}) {
    Write(kMakerKey, "Logo", "Ander logo");
    Write(kMakerKey, "Naam", "Andere naam");
    // An empty text counts as missing. Both values are filled first, so that just one is empty in
    // each round, and the one still present must be replaced along with it.
    Write(kMakerKey, missing, "");

    RegisterProgramInfo();

    EXPECT_EQ(ReadMakerLogo(), "Vantorel") << missing;
    EXPECT_EQ(ReadMakerName(), kMakerName) << missing;
  }
}

TEST_F(TRegisterProgramInfo, ObsoleteKeyGoesWithItsSubkeysAndNothingElse) {
  Write(kMakerKey + "\\Programma", "Naam", "oud");
  Write(kMakerKey + "\\Programma\\Sub\\Dieper", "Naam", "oud");
  // This key ends in the same name as the obsolete one but lies under another program, so a
  // deletion that went by the last part of the path would wrongly take it.
  Write(kMakerKey + "\\AnderProgramma\\1.00\\Programma", "Naam", "buur");

  RegisterProgramInfo();

  TRawStore raw(StoreFile());
  EXPECT_THAT(raw.Column("SELECT path FROM keys ORDER BY path"),
              ElementsAre("Software", "Software\\Vantorel", "Software\\Vantorel\\AnderProgramma",
                          "Software\\Vantorel\\AnderProgramma\\1.00",
                          "Software\\Vantorel\\AnderProgramma\\1.00\\Programma", "Software\\Vantorel\\Quillmask",
                          "Software\\Vantorel\\Quillmask\\1.00", kProgramKey));
}

// Unlike the maker's values, which are kept when present and recent enough, the program's own
// record is overwritten without looking at what it holds.
TEST_F(TRegisterProgramInfo, ProgramRecordIsRewrittenAtEveryStart) {
  Write(kProgramKey, "Naam", "Oud");
  Write(kProgramKey, "Path", "/elders/");
  Write(kProgramKey, "Email", "oud@example.com");

  RegisterProgramInfo();

  EXPECT_EQ(ReadProgramName(), "Quillmask");
  EXPECT_EQ(Read(kProgramKey, "Path"), ThisProgramsFolder());
  EXPECT_EQ(ReadMailAddress(), kSupportEmail);
}

TEST_F(TRegisterProgramInfo, StoreThatCannotBeWrittenIsLeftAsItIs) {
  const std::function<void()> spoil[] = {
      [this] { WriteBytes(StoreFile(), "geen database\n"); },
      [this] {
        // The read-only store does hold a maker name, so the empty text read further down shows
        // that the store is refused, not that the name is absent.
        Write(kMakerKey, "Naam", "Andere naam");
        fs::permissions(StoreFile(), fs::perms::owner_read);
      },
  };
  for (const auto& makeUnwritable : spoil) {
    // Without this the second round would try to write its name into the text file left by the
    // first, and there would be no valid store to make read-only.
    fs::remove_all(StoreFile().parent_path());
    makeUnwritable();
    const std::string before = ReadBytes(StoreFile());

    RegisterProgramInfo();

    EXPECT_EQ(ReadBytes(StoreFile()), before);
    EXPECT_EQ(ReadMakerName(), "");
    EXPECT_EQ(ReadProgramName(), "");
  }
}

// The helper program registers itself once, like the program at start-up.
TEST_F(TRegisterProgramInfo, MovedProgramFileWritesItsNewFolder) {
  for (const std::string folderName : {"eerste map", "tweede"}) {
    // The folder recorded is that of the running file, so the helper has to be copied and started
    // from the copy. The second round must replace the path that the first one stored.
    const fs::path copy = Folder() / folderName / "quillmask-register";
    fs::create_directories(copy.parent_path());
    fs::copy_file(STORE_REGISTER_PROGRAM, copy);

    ASSERT_EQ(WaitForProgram(StartProgram(copy, {})), 0);

    EXPECT_EQ(Read(kProgramKey, "Path"), (Folder() / folderName).string() + "/");
  }
}

}  // namespace
