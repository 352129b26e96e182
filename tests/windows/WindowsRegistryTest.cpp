// The registry access classes and the start-up registration against the real
// registry under HKEY_CURRENT_USER (Wine's, in the prefix of the test run).

#include <windows.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "BuildSettings.h"
#include "ProgramInfo.h"
#include "RegistryAccess.h"

using ::testing::ElementsAre;
using ::testing::Pair;

namespace {

constexpr TRegRoot kRoot = TRegRoot::CurrentUser;

// unique_ptr does not call this for a null key, so an empty TKey needs no check here.
struct TCloseKey {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using TKey = std::unique_ptr<std::remove_pointer_t<HKEY>, TCloseKey>;

// Opens without creating, so an empty result can serve as proof that a key does not exist.
TKey OpenKey(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS) return {};
  return TKey(key);
}

struct TRawValue {
  DWORD type;
  std::wstring data;  // as stored, terminating NULs included
  bool operator==(const TRawValue&) const = default;
};

// Every value of the key as the registry holds it, by name.
std::map<std::wstring, TRawValue> RawValues(const std::wstring& path) {
  std::map<std::wstring, TRawValue> values;
  const TKey key = OpenKey(path);
  if (!key) return values;
  // Runs until the first failure, normally the end of the list. A value of more than 1024 bytes
  // would end it early as well.
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    // Goes in as the room and comes out as the length of the name, so it has to be set again for
    // each value, as does bytes.
    DWORD nameLength = 256;
    DWORD type = 0;
    BYTE data[1024];
    DWORD bytes = sizeof data;
    if (RegEnumValueW(key.get(), index, name, &nameLength, nullptr, &type, data, &bytes) != ERROR_SUCCESS) break;
    // Sizes are in bytes and a character takes two, so a REG_DWORD appears here as two characters.
    // The key's default value has the empty name.
    values[std::wstring(name, nameLength)] = {type, std::wstring(reinterpret_cast<wchar_t*>(data), bytes / 2)};
  }
  return values;
}

// The names of the key's subkeys, as spelled in the registry.
std::vector<std::wstring> SubkeyNames(const std::wstring& path) {
  std::vector<std::wstring> names;
  const TKey key = OpenKey(path);
  if (!key) return names;
  wchar_t name[256];
  // The number of names found so far is also the index of the next subkey. The length is reset
  // each round because the call overwrites it.
  for (DWORD length = 256; RegEnumKeyExW(key.get(), static_cast<DWORD>(names.size()), name, &length, nullptr,
                                         nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       length = 256) {
    names.emplace_back(name, length);
  }
  return names;
}

// Stores the bytes exactly as given, without TRegWrite, so a test can set up types and endings of
// its own choice. A failed assertion leaves only this function, not the test that called it.
void PutRaw(const std::wstring& path, const std::wstring& name, DWORD type, const void* data, std::size_t bytes) {
  HKEY raw = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &raw, nullptr),
            ERROR_SUCCESS);
  // Owned from here, so the key is closed even when the next assertion returns.
  const TKey key(raw);
  ASSERT_EQ(RegSetValueExW(key.get(), name.c_str(), 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(bytes)),
            ERROR_SUCCESS);
}

// Each test starts and ends without the keys the tests write. The tests of
// this program run one at a time (RESOURCE_LOCK): they share the registry.
class TWindowsRegistryTest : public ::testing::Test {
 protected:
  // Cleared beforehand as well, since a run that was broken off never reached its TearDown.
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }

 private:
  static void Clear() {
    // Takes the subkeys along. The result is not looked at, because a key that is not there is the
    // usual case.
    for (const wchar_t* path : {L"Software\\Vantorel", L"Software\\Proef"}) RegDeleteTreeW(HKEY_CURRENT_USER, path);
  }
};

const std::string kKey = "Software\\Proef\\Quillmask\\1.00\\Programma";
// Must name the same key as kKey: the tests write through the classes with one and look at the raw
// registry with the other.
const std::wstring kWideKey = L"Software\\Proef\\Quillmask\\1.00\\Programma";

void Write(std::string_view key, std::string_view name, std::string_view data) {
  TRegWrite().Write(kRoot, key, "", name, data);
}
std::string Read(std::string_view key, std::string_view name) { return TRegRead().Read(kRoot, key, "", name); }

TEST_F(TWindowsRegistryTest, WrittenValuesAreStringsThatReadBack) {
  Write(kKey, "Naam", "Quillmask");
  Write(kKey, "Plaats", "Geneviève Ærø 名前");
  Write(kKey, "", "standaard");

  EXPECT_EQ(Read(kKey, "Naam"), "Quillmask");
  EXPECT_EQ(Read(kKey, "Plaats"), "Geneviève Ærø 名前");
  EXPECT_EQ(Read(kKey, ""), "standaard");
  // The lengths take in the literal's own NUL: nine letters and a NUL make 10, and the sixteen
  // characters of the town make 17. This checks that the terminator is stored. The map sorts by
  // name, so the default value comes first.
  EXPECT_THAT(RawValues(kWideKey),
              ElementsAre(Pair(L"", TRawValue{REG_SZ, std::wstring(L"standaard", 10)}),
                          Pair(L"Naam", TRawValue{REG_SZ, std::wstring(L"Quillmask", 10)}),
                          Pair(L"Plaats", TRawValue{REG_SZ, std::wstring(L"Geneviève Ærø 名前", 17)})));
}

TEST_F(TWindowsRegistryTest, NamesMatchWithoutLetterCaseAndKeepTheirFirstSpelling) {
  Write("Software\\Proef", "Postcode", "1234 AB");
  Write("SOFTWARE\\PROEF", "POSTCODE", "5678 CD");
  Write("software\\proef\\Nieuw", "Naam", "x");

  EXPECT_EQ(Read("Software\\Proef", "PostCode"), "5678 CD");
  // A single value shows that the second write replaced the data of the first instead of adding a
  // value in capitals.
  EXPECT_THAT(RawValues(L"Software\\Proef"), ElementsAre(Pair(L"Postcode", testing::_)));
  EXPECT_THAT(SubkeyNames(L"Software\\Proef"), ElementsAre(L"Nieuw"));
}

TEST_F(TWindowsRegistryTest, ReadingWhereNothingIsStoredGivesEmptyAndCreatesNothing) {
  EXPECT_EQ(Read(kKey, "Naam"), "");
  // Looks at the parent, so a read that had created even part of the path would be noticed.
  EXPECT_FALSE(OpenKey(L"Software\\Proef"));
  Write("Software\\Proef", "Naam", "x");
  // Here the key exists and only the value is missing, the other way to find nothing.
  EXPECT_EQ(Read("Software\\Proef", "Versie"), "");
  EXPECT_THAT(SubkeyNames(L"Software\\Proef"), ElementsAre());
}

TEST_F(TWindowsRegistryTest, ReadGivesTheTextOfStringTypesOnlyUnexpanded) {
  // The data is stored at its exact length. "voor\0na" with 8 characters has a NUL in the middle,
  // where the text must end, and the REG_DWORD is the number 4 in two characters.
  const struct {
    DWORD type;
    std::wstring data;
    std::string expected;
  } cases[] = {
      {REG_SZ, std::wstring(L"Vantorel", 9), "Vantorel"},
      {REG_SZ, std::wstring(L"Vantorel"), "Vantorel"},  // stored without its terminating NUL
      {REG_SZ, std::wstring(L"voor\0na", 8), "voor"},
      {REG_SZ, L"", ""},
      {REG_EXPAND_SZ, std::wstring(L"%SystemRoot%\\bin", 17), "%SystemRoot%\\bin"},
      {REG_BINARY, L"binair", ""},
      {REG_DWORD, std::wstring(L"\x0004\0", 2), ""},
      {REG_MULTI_SZ, std::wstring(L"een\0twee\0", 10), ""},
  };
  for (const auto& value : cases) {
    // Each case overwrites the same value, type included, so none depends on the one before.
    PutRaw(kWideKey, L"Waarde", value.type, value.data.data(), value.data.size() * sizeof(wchar_t));
    EXPECT_EQ(Read(kKey, "Waarde"), value.expected) << "type " << value.type;
  }
}

TEST_F(TWindowsRegistryTest, DeleteRemovesTheKeyWithEverythingBelowItOnly) {
  Write("Software\\Proef\\Programma", "Naam", "oud");
  Write("Software\\Proef\\Programma\\Sub\\Dieper", "Naam", "oud");
  // Writing an empty default value is enough to create the key, here two levels further down.
  Write("Software\\Proef\\Programma\\Leeg\\Onder", "", "");
  // Begins with the name of the deleted key, so a deletion by prefix would take it too.
  Write("Software\\Proef\\Programma2", "Naam", "buur");

  // A closing backslash and other letter case must still find the key. The second call gets false
  // because the first has removed it, the third because it never existed.
  EXPECT_TRUE(TRegDeleteBool().Delete(kRoot, "software\\PROEF\\", "programma"));
  EXPECT_FALSE(TRegDeleteBool().Delete(kRoot, "Software\\Proef", "Programma"));
  EXPECT_FALSE(TRegDeleteBool().Delete(kRoot, "Software\\Proef", "Nooit"));

  EXPECT_THAT(SubkeyNames(L"Software\\Proef"), ElementsAre(L"Programma2"));
  EXPECT_EQ(Read("Software\\Proef\\Programma2", "Naam"), "buur");
}

// The path class serves only as a converter from UTF-8 to UTF-16; the text need not be a file
// name.
std::wstring Wide(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end())).wstring();
}
// Adds the NUL that is stored with a string, so "4" is expected as two characters.
TRawValue Sz(std::string_view utf8) { return {REG_SZ, Wide(utf8) + L'\0'}; }

std::string ThisProgramsFolder() {
  wchar_t file[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, file, MAX_PATH);
  // parent_path drops the last separator and the record has it, so it is put back:
  // C:\Proef\test.exe gives C:\Proef\. With a null module the file is the running test program
  // itself.
  const std::u8string folder = std::filesystem::path(std::wstring(file, length)).parent_path().u8string() + u8"\\";
  return {folder.begin(), folder.end()};
}

TEST_F(TWindowsRegistryTest, RegisterProgramInfoLeavesExactlyTheRecords) {
  // An old record directly under the maker's key, which the registration has to clear away; the
  // first check below would list it otherwise.
  Write("Software\\Vantorel\\Programma\\Sub", "Naam", "oud");

  RegisterProgramInfo();

  EXPECT_THAT(SubkeyNames(L"Software\\Vantorel"), ElementsAre(L"Quillmask"));
  EXPECT_THAT(SubkeyNames(L"Software\\Vantorel\\Quillmask"), ElementsAre(L"1.00"));
  EXPECT_THAT(SubkeyNames(L"Software\\Vantorel\\Quillmask\\1.00"), ElementsAre(L"Programma"));
  EXPECT_THAT(SubkeyNames(L"Software\\Vantorel\\Quillmask\\1.00\\Programma"), ElementsAre());
  // Whole maps are compared, so an extra value fails as much as a missing one, and so does a wrong
  // type or a missing NUL. The order of the entries here does not matter.
  EXPECT_EQ(RawValues(L"Software\\Vantorel"), (std::map<std::wstring, TRawValue>{
                                                  {L"Logo", Sz("Vantorel")},
                                                  {L"Naam", Sz(kMakerName)},
                                                  {L"Adres", Sz(kMakerAddress)},
                                                  {L"Postcode", Sz(kMakerPostCode)},
                                                  {L"Plaats", Sz(kMakerTown)},
                                                  {L"Telefoon", Sz(kMakerTelephone)},
                                                  {L"GiroNummer", Sz(kMakerGiroNumber)},
                                                  {L"Email", Sz(kMakerEmail)},
                                                  {L"HomePage", Sz(kMakerHomepage)},
                                                  {L"Versie", Sz("4")},
                                              }));
  EXPECT_EQ(RawValues(L"Software\\Vantorel\\Quillmask\\1.00\\Programma"),
            (std::map<std::wstring, TRawValue>{
                {L"Naam", Sz("Quillmask")},
                {L"Versie", Sz("1.00")},
                {L"Datum", Sz("10 september 2006")},
                {L"Exe", Sz("Quillmask.exe")},
                {L"Help", Sz("Quillmask.hlp")},
                {L"Email", Sz(kSupportEmail)},
                {L"Path", Sz(ThisProgramsFolder())},
            }));
  EXPECT_EQ(ReadMakerPostCode(), kMakerPostCode);
  EXPECT_EQ(ReadHomepageAddress(), kMakerHomepage);
}

}  // namespace
