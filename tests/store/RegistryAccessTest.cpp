// The registry access classes against the real store file.

#include <sys/stat.h>

#include <chrono>
#include <functional>

#include "StoreBudget.h"
#include "StoreFixture.h"
#include "RegistryAccess.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The fixture's StoreFile() names HKEY_CURRENT_USER.sqlite, so the raw checks see only what is
// written under this root.
constexpr TRegRoot kRoot = TRegRoot::CurrentUser;
const std::string kKey = "Software\\Vantorel\\Quillmask\\1.00\\Programma";

// Passes the whole path as the base with an empty suffix. It yields no result, so a test learns
// whether a write succeeded by reading back or by looking into the file.
void Write(std::string_view key, std::string_view name, std::string_view data) {
  TRegWrite().Write(kRoot, key, "", name, data);
}
// Gives "" for a missing value, an empty one and a failed read alike; tests that must tell these
// apart open the store with TRawStore.
std::string Read(std::string_view key, std::string_view name) { return TRegRead().Read(kRoot, key, "", name); }
bool Delete(std::string_view key) { return TRegDeleteBool().Delete(kRoot, key, ""); }

using TRegWriteRead = TStoreTest;

TEST_F(TRegWriteRead, FirstWriteCreatesAPrivateFolderAndTheStore) {
  Write(kKey, "Naam", "Quillmask");

  EXPECT_EQ(Read(kKey, "Naam"), "Quillmask");
  // Exactly owner_all, mode 0700: one bit for group or others fails the test.
  EXPECT_EQ(fs::status(StoreFile().parent_path()).permissions(), fs::perms::owner_all);
  TRawStore raw(StoreFile());
  EXPECT_THAT(raw.Column("PRAGMA user_version"), ElementsAre("1"));
  // The text is kept as a blob with type 1, and other programs rely on this layout, so a change to
  // either column breaks them even if Read still works.
  EXPECT_THAT(raw.Rows("SELECT path, name, type, typeof(data), data FROM vals"),
              ElementsAre(ElementsAre(kKey, "Naam", "1", "blob", "Quillmask")));
}

TEST_F(TRegWriteRead, ReadingWhereNothingIsStoredGivesEmptyAndCreatesNothing) {
  EXPECT_EQ(Read(kKey, "Naam"), "");
  EXPECT_FALSE(Delete(kKey));
  // Neither the read nor the delete may create the folder as a side effect of opening the store.
  EXPECT_FALSE(fs::exists(StoreFile().parent_path()));

  // Now the store exists, so the next reads miss for other reasons: first the key is absent, then
  // only the value.
  Write("Software\\Ander", "Naam", "x");
  EXPECT_EQ(Read(kKey, "Naam"), "");
  EXPECT_EQ(Read("Software\\Ander", "Versie"), "");
  TRawStore raw(StoreFile());
  EXPECT_THAT(raw.Column("SELECT path FROM keys ORDER BY path"), ElementsAre("Software", "Software\\Ander"));
}

TEST_F(TRegWriteRead, WriteCreatesEveryMissingKeyAbove) {
  Write("Een\\Twee\\Drie", "Naam", "x");

  TRawStore raw(StoreFile());
  EXPECT_THAT(raw.Column("SELECT path FROM keys ORDER BY path"), ElementsAre("Een", "Een\\Twee", "Een\\Twee\\Drie"));
}

TEST_F(TRegWriteRead, BaseAndSuffixJoinToOneKeyWhateverTheirBackslashes) {
  const struct {
    std::string_view base, suffix;
  } forms[] = {
      {"Software\\Vantorel\\Quillmask\\1.00\\", "Programma\\"},
      {"Software\\Vantorel\\Quillmask\\1.00\\", "Programma"},
      {"Software\\Vantorel\\Quillmask\\1.00", "\\Programma"},
      {"\\Software\\\\Vantorel\\Quillmask\\1.00\\Programma\\", ""},
      {"", "Software\\Vantorel\\Quillmask\\1.00\\Programma"},
      {"software\\VANTOREL\\quillmask\\1.00\\", "programma"},
  };
  // Each form writes a name of its own, Waarde1 to Waarde6, so a read cannot succeed on a value
  // left by an earlier form.
  int number = 0;
  for (const auto& form : forms) {
    const std::string name = "Waarde" + std::to_string(++number);
    TRegWrite().Write(kRoot, form.base, form.suffix, name, name);
    EXPECT_EQ(Read(kKey, name), name) << form.base << " + " << form.suffix;
  }
  TRawStore raw(StoreFile());
  EXPECT_THAT(raw.Column("SELECT DISTINCT path FROM vals"), ElementsAre(kKey));
  // One row for each part of the path: Software, Vantorel, Quillmask, 1.00 and Programma. A form
  // that kept a doubled backslash or another letter case would add rows.
  EXPECT_THAT(raw.Column("SELECT count(*) FROM keys"), ElementsAre("5"));
}

TEST_F(TRegWriteRead, NamesMatchWithoutLetterCaseAndKeepTheirFirstSpelling) {
  Write("Software\\Vantorel", "Postcode", "1234 AB");
  EXPECT_EQ(Read("Software\\Vantorel", "PostCode"), "1234 AB");

  Write("SOFTWARE\\vantorel", "POSTCODE", "5678 CD");
  // A new key below an existing one takes over the stored spelling of its parents, so the path
  // becomes Software\Vantorel\Nieuw and no second tree in capitals appears.
  Write("SOFTWARE\\vantorel\\Nieuw", "Naam", "x");
  EXPECT_EQ(Read("Software\\Vantorel", "postcode"), "5678 CD");

  TRawStore raw(StoreFile());
  EXPECT_THAT(raw.Column("SELECT path FROM keys ORDER BY path"),
              ElementsAre("Software", "Software\\Vantorel", "Software\\Vantorel\\Nieuw"));
  // Two rows for three writes: the second write replaced the data of Postcode in place and left
  // its name as first spelled.
  EXPECT_THAT(raw.Rows("SELECT path, name, data FROM vals ORDER BY rowid"),
              ElementsAre(ElementsAre("Software\\Vantorel", "Postcode", "5678 CD"),
                          ElementsAre("Software\\Vantorel\\Nieuw", "Naam", "x")));
}

TEST_F(TRegWriteRead, EmptyNameIsTheKeysDefaultValue) {
  Write(kKey, "", "standaard");
  Write(kKey, "Naam", "");

  EXPECT_EQ(Read(kKey, ""), "standaard");
  EXPECT_EQ(Read(kKey, "Naam"), "");
  TRawStore raw(StoreFile());
  // Read gives "" for an absent value too, so only the raw row proves that the empty text was
  // stored, as a blob of length 0 and not as NULL.
  EXPECT_THAT(raw.Rows("SELECT name, typeof(data), length(data) FROM vals WHERE name = 'Naam'"),
              ElementsAre(ElementsAre("Naam", "blob", "0")));
}

TEST_F(TRegWriteRead, PathThatNamesNoKeyFails) {
  // Only backslashes remain after joining, so there is no key to write to, and the store is not
  // even created.
  TRegWrite().Write(kRoot, "\\", "\\\\", "Naam", "x");
  EXPECT_FALSE(fs::exists(StoreFile()));

  // With a store in place, the failures below come from the empty path and not from a missing
  // file.
  Write(kKey, "Naam", "x");
  EXPECT_EQ(TRegRead().Read(kRoot, "", "", "Naam"), "");
  EXPECT_FALSE(TRegDeleteBool().Delete(kRoot, "\\", ""));
  EXPECT_EQ(Read(kKey, "Naam"), "x");
}

TEST_F(TRegWriteRead, ReadGivesTheTextOfStringTypesOnly) {
  const struct {
    int type;
    // Data with zero bytes is given with its length, since a plain literal would stop at the first
    // one. Types 1 and 2 read up to the first zero byte, so "voor\0na" gives "voor", and %HOME% is
    // not expanded; the other types give "".
    std::string data, expected;
  } cases[] = {
      {1, "Vantorel", "Vantorel"},
      {1, std::string("voor\0na", 7), "voor"},
      {1, "", ""},
      {2, "%HOME%\\bin", "%HOME%\\bin"},
      {2, std::string("%TEMP%\0", 7), "%TEMP%"},
      {3, "binair", ""},
      {4, std::string("\x04\0\0\0", 4), ""},
      {7, std::string("een\0twee\0\0", 10), ""},
  };
  // Creates the store and the key before the raw connection opens the file.
  Write(kKey, "Aanwezig", "x");
  TRawStore raw(StoreFile());
  for (const auto& value : cases) {
    raw.PutValue(kKey, "Waarde", value.type, value.data);
    EXPECT_EQ(Read(kKey, "Waarde"), value.expected) << "type " << value.type;
  }
  // Another program may store the data as SQL text instead of a blob; it must read the same.
  raw.Exec("UPDATE vals SET type = 1, data = 'als tekst' WHERE name = 'Waarde'");
  EXPECT_EQ(Read(kKey, "Waarde"), "als tekst");
}

using TRegDelete = TStoreTest;

TEST_F(TRegDelete, RemovesTheKeyWithEverythingBelowItOnly) {
  const std::string obsolete = "Software\\Vantorel\\Programma";
  Write(obsolete, "Naam", "oud");
  Write(obsolete + "\\Sub", "Naam", "oud");
  Write(obsolete + "\\Sub\\Dieper", "Naam", "oud");
  // Shares its first letters with the deleted key but is a sibling. Matching on the bare prefix
  // would remove it too; what lies below a key starts with its path and a backslash.
  Write(obsolete + "2", "Naam", "buur");
  Write("Software\\Vantorel", "Naam", "maker");

  EXPECT_TRUE(TRegDeleteBool().Delete(kRoot, "software\\VANTOREL\\", "programma"));
  // The key went with the first call, so a second delete finds nothing and reports false.
  EXPECT_FALSE(Delete(obsolete));

  TRawStore raw(StoreFile());
  EXPECT_THAT(raw.Column("SELECT path FROM keys ORDER BY path"),
              ElementsAre("Software", "Software\\Vantorel", "Software\\Vantorel\\Programma2"));
  EXPECT_THAT(raw.Column("SELECT data FROM vals ORDER BY data"), ElementsAre("buur", "maker"));
}

// Software\Leeg exists only because a key below it was written. It holds no values, yet its delete
// reports true once and takes Onder along.
TEST_F(TRegDelete, KeyWithoutValuesIsDeletedToo) {
  Write("Software\\Leeg\\Onder", "Naam", "x");
  EXPECT_TRUE(Delete("Software\\Leeg"));
  EXPECT_FALSE(Delete("Software\\Leeg"));
  EXPECT_EQ(Read("Software\\Leeg\\Onder", "Naam"), "");
}

// Stores that must not be changed in any way: what is in them belongs to
// someone else, or their owner has made them read-only.
class TUntouchableStore : public TStoreTest {
 protected:
  // Tries a read, a write to the test's usual key, a write to a new key and a delete, then
  // compares the whole file byte for byte. A leftover -journal file would mean that SQLite had
  // begun a change. The store file must exist beforehand.
  void ExpectEveryOperationFailsAndLeavesItAsItIs() {
    const std::string before = ReadBytes(StoreFile());
    EXPECT_EQ(Read(kKey, "Naam"), "");
    Write(kKey, "Naam", "nieuw");
    Write("Software\\Nieuw", "Naam", "nieuw");
    EXPECT_FALSE(Delete(kKey));
    EXPECT_EQ(ReadBytes(StoreFile()), before);
    EXPECT_FALSE(fs::exists(StoreFile().string() + "-journal"));
  }
};

// Root may open a file for writing whatever its mode bits say, so the refusal cannot rest on the
// system's answer alone. Reading is refused as well: "oud" is in the file, but Read gives "".
TEST_F(TUntouchableStore, FileWithoutWriteBitIsReadOnlyEvenForRoot) {
  Write(kKey, "Naam", "oud");
  fs::permissions(StoreFile(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  ExpectEveryOperationFailsAndLeavesItAsItIs();

  // With the write bit back, the old value is readable again and neither failed write has left a
  // trace.
  fs::permissions(StoreFile(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Read(kKey, "Naam"), "oud");
  EXPECT_EQ(Read("Software\\Nieuw", "Naam"), "");
}

TEST_F(TUntouchableStore, FileThatIsNoDatabase) {
  std::string text = "Dit is geen database.\n";
  // Makes the file about 1,900 bytes, well past SQLite's 100-byte header, so it is refused for its
  // content and not for being short. An empty file, by contrast, becomes a store.
  for (int line = 0; line < 200; ++line) text += "regel " + std::to_string(line) + "\n";
  WriteBytes(StoreFile(), text);

  ExpectEveryOperationFailsAndLeavesItAsItIs();
}

TEST_F(TUntouchableStore, DatabaseOfAnotherLayout) {
  // Each starts from a file without tables at version 0: a foreign table with the version still 0,
  // a different version number, and the right version without its tables. Neither the version nor
  // the absence of our tables may therefore be the only test.
  const std::function<void(TRawStore&)> layouts[] = {
      [](TRawStore& raw) { raw.Exec("CREATE TABLE adressen(naam TEXT); INSERT INTO adressen VALUES('Jansen')"); },
      [](TRawStore& raw) { raw.Exec("PRAGMA user_version = 2"); },
      [](TRawStore& raw) { raw.Exec("PRAGMA user_version = 1"); },
  };
  for (const auto& layout : layouts) {
    fs::remove_all(StoreFile().parent_path());
    Write("Software\\Weg", "Naam", "x");
    {
      // The inner block closes this connection before the file's bytes are compared.
      TRawStore raw(StoreFile());
      raw.Exec("DROP TABLE vals; DROP TABLE keys; PRAGMA user_version = 0");
      layout(raw);
    }
    ExpectEveryOperationFailsAndLeavesItAsItIs();
  }
}

TEST_F(TUntouchableStore, LockedByAnotherProgramPastTheBusyTimeout) {
  Write(kKey, "Naam", "oud");
  TRawStore other(StoreFile());
  // SQLite locks work between connections, so a second one in the same process can stand in for
  // another program.
  other.Exec("BEGIN EXCLUSIVE");

  Write(kKey, "Naam", "nieuw");
  EXPECT_EQ(Read(kKey, "Naam"), "");

  other.Exec("ROLLBACK");
  EXPECT_EQ(Read(kKey, "Naam"), "oud");
  EXPECT_THAT(other.Column("PRAGMA integrity_check"), ElementsAre("ok"));
}

// The operations of one user action wait for another program's lock no
// longer than the action's budget together; once it is spent they fail at
// once, even when the lock is gone.
TEST_F(TUntouchableStore, LockedStoreCostsOneBudgetPerAction) {
  using std::chrono::milliseconds;
  Write(kKey, "Naam", "oud");
  TRawStore other(StoreFile());
  other.Exec("BEGIN EXCLUSIVE");

  TStoreBudget budget(milliseconds(300));
  const auto start = std::chrono::steady_clock::now();
  {
    // Operations find the budget through this scope, not through a parameter, so all ten calls in
    // the loop draw on the same 300 milliseconds.
    const TStoreBudgetScope action(budget);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(Read(kKey, "Naam"), "");
      Write(kKey, "Naam", "nieuw");
    }
  }
  // Each operation alone would have waited two seconds: all ten together
  // take less than one such wait, however busy the machine, and a single
  // operation that waited its own two seconds is caught.
  EXPECT_LT(std::chrono::steady_clock::now() - start, milliseconds(2000));
  EXPECT_LE(budget.Left(), milliseconds(0));

  other.Exec("ROLLBACK");
  {
    // Entering a new scope with the same budget gives no new time: the read fails although the
    // lock is gone.
    const TStoreBudgetScope action(budget);
    EXPECT_EQ(Read(kKey, "Naam"), "");
  }
  // A new action brings a new budget, and the same read succeeds.
  TStoreBudget next;
  const TStoreBudgetScope nextAction(next);
  EXPECT_EQ(Read(kKey, "Naam"), "oud");
}

TEST_F(TRegWriteRead, EmptyFileBecomesAStore) {
  // To SQLite a file of zero bytes is a new, empty database, so it may be filled.
  WriteBytes(StoreFile(), "");
  Write(kKey, "Naam", "x");
  EXPECT_EQ(Read(kKey, "Naam"), "x");
}

}  // namespace
