// The command-line anonymiser as a user runs it, and every file of the public
// corpus through it.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "OutputProperties.h"
#include "ReferenceAnonymiser.h"
#include "TempFolder.h"

// POSIX leaves the declaration of this variable to the program. RunCli passes it on, so the tool
// runs in the test's own environment.
extern char** environ;
namespace fs = std::filesystem;

namespace {

// exitCode is -1 when the child did not exit by itself, for instance when a signal ended it; no
// test expects that value.
struct TCliResult {
  int exitCode;
  std::string errorText;
};

// Runs the tool to its end and returns its exit status with what it wrote to standard error. No
// shell comes between, so an argument such as " " arrives unchanged.
TCliResult RunCli(const std::vector<std::string>& args, const TTempFolder& folder) {
  const std::string errorFile = folder / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Calls in one folder share this file. Without O_TRUNC a short message would be followed by the
  // tail of a longer one from an earlier run.
  posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> argv{QUILLMASK_CLI};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  // The pointers refer to the strings in argv, so argv must not change from here until the spawn.
  // The null pointer ends the list.
  for (auto& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, QUILLMASK_CLI, &actions, nullptr, pointers.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  waitpid(pid, &status, 0);
  // WEXITSTATUS has a meaning only after WIFEXITED has said yes.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(errorFile)};
}

TEST(Cli, ExitStatusAndMessages) {
  TTempFolder folder;
  const std::string input = folder / "in.ged";
  WriteFile(input, "0 HEAD\r\n1 NAME Jan\r\n");
  // The cases run in order in one folder. /dev/full can be opened but fails every write, so it
  // tests an error in the middle of a run rather than at the opening.
  struct {
    std::vector<std::string> args;
    int exitCode;
    std::string errorText;
  } cases[] = {
      {{input, folder / "out.ged"}, 0, ""},
      {{folder / "missing.ged", folder / "out2.ged"}, 2, "quillmask-cli: Er is geen bestand opgegeven om te openen.\n"},
      {{input, " "}, 2, "quillmask-cli: Er is geen bestand opgegeven om de gegevens op te slaan.\n"},
      {{input, input}, 2, "quillmask-cli: Beide bestanden hebben dezelfde naam.\n"},
      {{input, "/dev/full"}, 1, "quillmask-cli: I/O error 112.\n"},
      {{input, folder / "no/such/out.ged"}, 1, "quillmask-cli: Invalid filename.\n"},
      {{input}, 2, ""},
      {{"--bogus", "a", "b"}, 2, ""},
  };
  for (const auto& c : cases) {
    const auto result = RunCli(c.args, folder);
    EXPECT_EQ(result.exitCode, c.exitCode) << testing::PrintToString(c.args);
    // With exit status 0 an empty errorText demands silence; with any other status it means that
    // the message is not compared, as in the last two cases.
    if (!c.errorText.empty() || c.exitCode == 0) {
      EXPECT_EQ(result.errorText, c.errorText);
    }
  }
  // Read after the loop, so this also shows that no later case touched the first one's output.
  EXPECT_EQ(ReadFile(folder / "out.ged"), "0 HEAD\r\n   1 NAME ++++++/*** ******/\r\n");
  EXPECT_EQ(RunCli({"--help"}, folder).exitCode, 0);
  EXPECT_EQ(RunCli({"--version"}, folder).exitCode, 0);
  EXPECT_NE(RunCli({"a"}, folder).errorText.find("Usage: quillmask-cli [--thorough] INPUT OUTPUT"), std::string::npos);
}

TEST(Cli, FileNamesStartingWithADashAfterDoubleDash) {
  TTempFolder folder;
  // The names must be relative to begin with a dash, since a path built from the folder does not.
  // The child inherits this working directory.
  fs::current_path(folder.Path());
  WriteFile("-in.ged", "0 HEAD\n");
  EXPECT_EQ(RunCli({"--", "-in.ged", "-out.ged"}, folder).exitCode, 0);
  EXPECT_EQ(ReadFile("-out.ged"), "0 HEAD\r\n");
}

TEST(Cli, ThoroughOptionAndWhatTheDefaultRunLeftUnmasked) {
  TTempFolder folder;
  fs::current_path(folder.Path());
  WriteFile("-in.ged", "0 HEAD\n0 @I1@ INDI\n1 NAME Jan /Smit/\n2 GIVN Jan\n2 SURN Smit\n1 NOTE x\n0 TRLR\n");

  auto result = RunCli({"-in.ged", "default.ged"}, folder);
  EXPECT_EQ(result.exitCode, 2);  // a name starting with "-" needs "--"
  result = RunCli({"--", "-in.ged", "default.ged"}, folder);
  EXPECT_EQ(result.exitCode, 0);
  // The two lines counted are GIVN and SURN; the NAME line is masked in this run too.
  EXPECT_EQ(result.errorText,
            "quillmask-cli: 2 regels met naamdelen of andere persoonsgegevens ongemaskeerd gekopieerd; "
            "met --thorough worden ze gemaskeerd.\n");
  EXPECT_EQ(ReadFile("default.ged"),
            "0 HEAD\r\n0 @I1@ INDI\r\n   1 NAME ++++++/*** ******/\r\n2 GIVN Jan\r\n2 SURN Smit\r\n0 TRLR\r\n");

  result = RunCli({"--thorough", "--", "-in.ged", "thorough.ged"}, folder);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errorText, "");
  // Here the NAME line keeps its own start, where the default run puts one fixed text with three
  // leading spaces. The NOTE line is absent from both outputs.
  EXPECT_EQ(ReadFile("thorough.ged"),
            "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME ++++++ /******/\r\n2 GIVN ******\r\n2 SURN ******\r\n0 TRLR\r\n");

  EXPECT_EQ(RunCli({"--thorough", "-in.ged"}, folder).exitCode, 2);
  EXPECT_EQ(RunCli({"--thorough", "missing.ged", "out.ged"}, folder).errorText,
            "quillmask-cli: Er is geen bestand opgegeven om te openen.\n");
}

// Real files written by other programs: whatever line ends and encodings they
// hold, the copy must follow the rules line for line.
TEST(Corpus, EveryFileComesOutAsTheRulesSay) {
  if (!fs::is_directory(QUILLMASK_CORPUS_DIR)) GTEST_SKIP() << "no corpus at " << QUILLMASK_CORPUS_DIR;
  TTempFolder folder;
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(QUILLMASK_CORPUS_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    const std::string input = ReadFile(entry.path().string());
    const std::string output = folder / "out.ged";
    // Stops at the first failed run, because out.ged could still hold the copy of the file before
    // it.
    ASSERT_EQ(RunCli({entry.path().string(), output}, folder).exitCode, 0) << entry.path();
    const std::string result = ReadFile(output);
    // Two separate checks: the first looks for a broken property and gives an empty text when
    // there is none, the second compares byte for byte with the reference.
    EXPECT_EQ(OutputPropertyViolation(NarrowOutput(input, result)), "") << entry.path();
    EXPECT_EQ(result, ReferenceAnonymise(input)) << entry.path();
    ++checked;
  }
  // A corpus folder without usable files would otherwise pass with nothing checked.
  EXPECT_GT(checked, 0);
}

}  // namespace
