// The main form's state without a toolkit: the registration, the first
// activation and the rules of the popup menu's two choices, against the
// real store.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BuildSettings.h"
#include "ProgramInfo.h"
#include "RegistryAccess.h"
#include "StoreFixture.h"
#include "uQuillmaskState.h"
#include "uShellRequests.h"

namespace {

constexpr std::string_view kProgramKey = "Software\\Vantorel\\Quillmask\\1.00\\Programma";

void WriteProgramValue(std::string_view name, std::string_view data) {
  TRegWrite().Write(TRegRoot::CurrentUser, kProgramKey, "", name, data);
}

std::string ReadProgramValue(std::string_view name) {
  return TRegRead().Read(TRegRoot::CurrentUser, kProgramKey, "", name);
}

// What the menu shows and what a run gets.
struct TChoices {
  bool thorough;
  bool pseudonyms;
  bool pseudonymsEnabled;
  bool runThorough;
  bool runPseudonyms;
};

TChoices Shown(const TQuillmaskState& state) {
  const TRunOptions options = state.RunOptions(2026);
  return {state.Thorough(), state.Pseudonyms(), state.PseudonymsEnabled(), options.thorough, options.pseudonyms};
}

std::string Describe(const TChoices& choices) {
  std::string text;
  for (const bool flag : {choices.thorough, choices.pseudonyms, choices.pseudonymsEnabled, choices.runThorough,
                          choices.runPseudonyms}) {
    text += flag ? '1' : '0';
  }
  return text;
}

constexpr TChoices kNothingChosen{false, false, false, false, false};

}  // namespace

using QuillmaskStateTest = TStoreTest;

TEST_F(QuillmaskStateTest, RegistersAndReadsNothingBeforeTheFirstActivation) {
  WriteProgramValue("Grondig", "1");
  TQuillmaskState state;
  state.Register();

  EXPECT_EQ(ReadProgramName(), "Quillmask");
  EXPECT_EQ(state.MailAddress(), "");
  EXPECT_EQ(state.HomepageAddress(), "");
  EXPECT_EQ(Describe(Shown(state)), Describe(kNothingChosen));
}

TEST_F(QuillmaskStateTest, OnlyTheFirstActivationReadsTheStore) {
  TQuillmaskState state;
  state.Register();

  EXPECT_TRUE(state.Activate());
  EXPECT_EQ(state.MailAddress(), kSupportEmail);
  EXPECT_EQ(state.HomepageAddress(), kMakerHomepage);
  EXPECT_EQ(Describe(Shown(state)), Describe(kNothingChosen));

  WriteProgramValue("Email", "ander@example.com");
  WriteProgramValue("Grondig", "1");
  EXPECT_FALSE(state.Activate());
  EXPECT_FALSE(state.Activate());
  EXPECT_EQ(state.MailAddress(), kSupportEmail);
  EXPECT_FALSE(state.Thorough());
}

// Pseudonyms checked in an earlier start stay checked, greyed and unused
// while thorough runs are off.
TEST_F(QuillmaskStateTest, FirstActivationTakesTheStoredChoices) {
  const struct {
    std::optional<std::string_view> grondig;
    std::optional<std::string_view> schuilnamen;
    TChoices shown;
  } cases[] = {
      {std::nullopt, std::nullopt, kNothingChosen},
      {"0", "0", kNothingChosen},
      {"1", std::nullopt, {true, false, true, true, false}},
      {"1", "0", {true, false, true, true, false}},
      {"1", "1", {true, true, true, true, true}},
      {"0", "1", {false, true, false, false, false}},
      {std::nullopt, "1", {false, true, false, false, false}},
  };
  for (const auto& test : cases) {
    const std::string stored = std::string(test.grondig.value_or("-")) + "/" +
                               std::string(test.schuilnamen.value_or("-"));
    SCOPED_TRACE(stored);
    TRegDeleteBool().Delete(TRegRoot::CurrentUser, "Software\\Vantorel", "");
    if (test.grondig) WriteProgramValue("Grondig", *test.grondig);
    if (test.schuilnamen) WriteProgramValue("Schuilnamen", *test.schuilnamen);
    TQuillmaskState state;
    ASSERT_TRUE(state.Activate());
    EXPECT_EQ(Describe(Shown(state)), Describe(test.shown));
  }
}

// A series of clicks on the two items, each kept in the store at once; a
// click on the greyed item changes nothing, in the menu or in the store.
TEST_F(QuillmaskStateTest, ClicksFollowTheMenusRules) {
  enum TItem { kGrondig, kSchuilnamen };
  const struct {
    TItem clicked;
    TChoices shown;
    std::string_view storedGrondig;
    std::string_view storedSchuilnamen;
  } steps[] = {
      {kSchuilnamen, kNothingChosen, "", ""},
      {kGrondig, {true, false, true, true, false}, "1", ""},
      {kSchuilnamen, {true, true, true, true, true}, "1", "1"},
      {kGrondig, {false, true, false, false, false}, "0", "1"},
      {kSchuilnamen, {false, true, false, false, false}, "0", "1"},
      {kGrondig, {true, true, true, true, true}, "1", "1"},
      {kSchuilnamen, {true, false, true, true, false}, "1", "0"},
  };
  TQuillmaskState state;
  state.Register();
  ASSERT_TRUE(state.Activate());
  int number = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(++number);
    if (step.clicked == kGrondig) {
      state.ChooseThorough();
    } else {
      state.ChoosePseudonyms();
    }
    EXPECT_EQ(Describe(Shown(state)), Describe(step.shown));
    EXPECT_EQ(ReadProgramValue("Grondig"), step.storedGrondig);
    EXPECT_EQ(ReadProgramValue("Schuilnamen"), step.storedSchuilnamen);
  }

  // The next start shows them as they were left.
  TQuillmaskState next;
  next.Register();
  ASSERT_TRUE(next.Activate());
  EXPECT_EQ(Describe(Shown(next)), Describe(steps[std::size(steps) - 1].shown));
}

// "Email" and "Homepage" hand the addresses over as the shell's "Open", an
// empty one as it is.
TEST(ShellRequests, OpenTheAddresses) {
  const struct {
    TShellRequest request;
    std::string_view file;
  } cases[] = {
      {MailToRequest("quillmask@example.com"), "Mailto:quillmask@example.com"},
      {MailToRequest(""), "Mailto:"},
      {MailToRequest(" a b?subject=x "), "Mailto: a b?subject=x "},
      {HomepageRequest("https://www.example.com/"), "https://www.example.com/"},
      {HomepageRequest(""), ""},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(test.request.verb, "Open") << test.file;
    EXPECT_EQ(test.request.file, test.file);
  }
}
