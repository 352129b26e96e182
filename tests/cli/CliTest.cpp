// The command-line anonymiser as a user runs it, and every file of the public
// corpus through it.

#include <fcntl.h>
#include <stdlib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>

#include "OutputProperties.h"
#include "ReferenceAnonymiser.h"
#include "TempFolder.h"

// Starts the command-line program as a child process, once per case, and compares its exit status,
// messages and written copies with literal expectations. A test puts its input into a temporary
// folder and calls RunCli, which goes through Spawn; Spawn wires the child's streams, waits for it
// to end and hands back a TCliResult. Standard output is not part of that result, so a test that
// needs it names a file in TStreams and reads it afterwards. That file is appended to, and several
// tests change the working directory of the whole process, so file names and the order of steps
// matter. The corpus tests run real files through the same path and compare with a reference
// implementation or between runs.
extern char** environ;
namespace fs = std::filesystem;

namespace {

struct TCliResult {
  // The program's own status from 0 up, or -1 when it did not exit normally, for instance when a
  // signal ended it. No case expects -1, so a crash cannot pass for an expected failure.
  int exitCode;
  // Also empty when errorDescriptor sent standard error elsewhere, so an empty text proves silence
  // only when no descriptor was given.
  std::string errorText;
};

// Where the program's standard streams lead; by default standard input and
// output are the test's own and standard error goes to a file whose text the
// result holds.
struct TStreams {
  // No value leaves the test's own standard input in place. An empty string is different: it makes
  // a pipe that ends at once, which is how an empty input is tested.
  std::optional<std::string> input;  // bytes fed through a pipe
  // Empty leaves standard output as the test's own. Because runs append, a test that reuses one
  // name must remove the file first or expect the texts of the runs joined together.
  std::string outputFile;            // appended to, as ">>" would
  // Any value from 0 up replaces the error file. The caller keeps ownership: Spawn only duplicates
  // the descriptor in the child and does not close it.
  int errorDescriptor = -1;          // e.g. a terminal
};

// Runs program with argv (its own name first).
TCliResult Spawn(const char* program, std::vector<std::string> argv, const TTempFolder& folder,
                 const TStreams& streams = {}) {
  // One name per folder, truncated by each run that uses it. The text is read before Spawn
  // returns, so a later run in the same folder cannot change an earlier result.
  const std::string errorFile = folder / "stderr.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (streams.errorDescriptor >= 0) {
    posix_spawn_file_actions_adddup2(&actions, streams.errorDescriptor, 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  }
  int pipeEnds[2] = {-1, -1};
  if (streams.input) {
    EXPECT_EQ(pipe(pipeEnds), 0);
    // The child reads from the pipe as its standard input and closes its copy of the write end. If
    // it kept that copy open, its own descriptor would hold the pipe open and it would wait
    // forever for the end of its input.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
  }
  if (!streams.outputFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, 1, streams.outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  }
  std::vector<char*> pointers;
  // The pointers lead into the strings of argv, which Spawn took by value. The vector must stay
  // unchanged until the child has been started, and the null pointer added after the loop ends the
  // list as exec requires.
  for (auto& arg : argv) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  pid_t pid = 0;
  // The "p" variant searches PATH for a name without a slash, which lets a test start plain
  // "bash". The child gets the test's own environment.
  EXPECT_EQ(posix_spawnp(&pid, program, &actions, nullptr, pointers.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  if (streams.input) {
    // The parent drops its read end once the child has its own. The write may block when the input
    // is larger than the pipe holds, and goes on as the child reads. The child's output goes to a
    // file or an inherited stream, not to a pipe that this function would have to empty meanwhile.
    close(pipeEnds[0]);
    EXPECT_EQ(write(pipeEnds[1], streams.input->data(), streams.input->size()),
              static_cast<ssize_t>(streams.input->size()));
    // This close is what gives the child end of file, so it has to come before waitpid. The other
    // way round, both processes would wait for each other.
    close(pipeEnds[1]);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
          streams.errorDescriptor >= 0 ? std::string() : ReadFile(errorFile)};
}

// A pseudo-terminal for the program's standard error.
class TTerminal {
 public:
  // Non-blocking, so that Shown can read until nothing is left and then return instead of waiting
  // for more. O_NOCTTY keeps the terminal from becoming the controlling terminal of the test
  // process.
  TTerminal() : master_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK)) {
    EXPECT_GE(master_, 0);
    // The slave side can be opened only after grantpt and unlockpt, so these steps keep their
    // order.
    EXPECT_EQ(grantpt(master_), 0);
    EXPECT_EQ(unlockpt(master_), 0);
    // Held open until the destructor, so the terminal still has an open slave side after the
    // program has exited and Shown can fetch what it left behind.
    slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave_, 0);
  }
  ~TTerminal() {
    close(slave_);
    close(master_);
  }
  // Each object owns two descriptors and closes them in its destructor; a copy would close the
  // same two again.
  TTerminal(const TTerminal&) = delete;
  TTerminal& operator=(const TTerminal&) = delete;

  // Only lent: the terminal must outlive the run that uses this descriptor.
  int Slave() const { return slave_; }
  // What the programs wrote to the terminal so far.
  std::string Shown() const {
    // Reading takes the text out of the terminal, so a second call returns only what was written
    // since. The tests therefore call it once per run and keep the string.
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(master_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(got));
    return text;
  }

 private:
  int master_;
  int slave_ = -1;
};

// Each byte becomes one 16-bit unit of the same value.
std::string Widen(std::string_view bytes, bool bigEndian) {
  std::string units;
  // The braces build a string of exactly two characters, one of them a zero byte. For example '0'
  // (0x30) becomes 30 00 in little-endian order and 00 30 in big-endian order. This is valid
  // UTF-16 for the ASCII texts used here; a multi-byte UTF-8 character would come out as several
  // wrong units.
  for (char c : bytes) units += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
  return units;
}

// Puts the program's path in front of args as argv[0], so a test lists only what a user would type
// after the program name.
TCliResult RunCli(const std::vector<std::string>& args, const TTempFolder& folder, const TStreams& streams = {}) {
  std::vector<std::string> argv{QUILLMASK_CLI};
  argv.insert(argv.end(), args.begin(), args.end());
  return Spawn(QUILLMASK_CLI, std::move(argv), folder, streams);
}

TEST(Cli, ExitStatusAndMessages) {
  TTempFolder folder;
  const std::string input = folder / "in.ged";
  WriteFile(input, "0 HEAD\r\n1 NAME Jan\r\n");
  fs::create_directory(folder / "map");
  // Status 2 stands for names that are refused, status 1 for an output that could not be written.
  // The device /dev/full accepts being opened and fails on writing, while "no/such" fails because
  // its folder does not exist and "map" because it is a folder itself.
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
      {{input, folder / "map"}, 1, "quillmask-cli: File access denied.\n"},
  };
  for (const auto& c : cases) {
    const auto result = RunCli(c.args, folder);
    EXPECT_EQ(result.exitCode, c.exitCode) << testing::PrintToString(c.args);
    EXPECT_EQ(result.errorText, c.errorText) << testing::PrintToString(c.args);
  }
  // Read after the whole loop, so it also shows that the failing runs left the first copy alone.
  // The default run replaces the complete name by a fixed mask and puts three blanks before the
  // level.
  EXPECT_EQ(ReadFile(folder / "out.ged"), "0 HEAD\r\n   1 NAME ++++++/*** ******/\r\n");
}

// A wrong command line is answered in one line, and a second that points at
// the help, before any file is touched.
TEST(Cli, UsageErrorsSayWhatIsWrongAndWhereTheHelpIs) {
  TTempFolder folder;
  const std::string input = folder / "in.ged", output = folder / "out.ged";
  WriteFile(input, "0 HEAD\n0 TRLR\n");
  // The cases pin down how strictly options are read: no abbreviation (--thor), no value
  // (--quiet=ja) and no joined short options (-qV). An unknown option is reported even next to
  // --help or --version. After "--" every word is a file name, so --help there is a third,
  // superfluous argument.
  const struct {
    std::vector<std::string> args;
    std::string wrong;
  } cases[] = {
      {{"--wrong", input, output}, "onbekende optie '--wrong'"},
      {{"-x", input, output}, "onbekende optie '-x'"},
      {{"--thor", input, output}, "onbekende optie '--thor'"},
      {{"--quiet=ja", input, output}, "onbekende optie '--quiet=ja'"},
      {{"-qV", input, output}, "onbekende optie '-qV'"},
      {{input, "--help", "--bogus", output}, "onbekende optie '--bogus'"},
      {{"--version", "-H"}, "onbekende optie '-H'"},
      {{}, "INVOER en UITVOER ontbreken"},
      {{"-q", "--thorough"}, "INVOER en UITVOER ontbreken"},
      {{input}, "UITVOER ontbreekt na '" + input + "'"},
      {{input, output, "derde.ged"}, "overbodig argument 'derde.ged'"},
      {{"--", input, output, "--help"}, "overbodig argument '--help'"},
      {{"--pseudonyms", input, output}, "--pseudonyms werkt alleen samen met --thorough."},
  };
  for (const auto& c : cases) {
    // All cases share one output file. Since it is appended to, the single check after the loop
    // covers the standard output of every run.
    const auto result = RunCli(c.args, folder, {std::nullopt, folder / "stdout.txt", -1});
    EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(c.args);
    EXPECT_EQ(result.errorText,
              "quillmask-cli: " + c.wrong + "\nProbeer 'quillmask-cli --help' voor meer informatie.\n")
        << testing::PrintToString(c.args);
    EXPECT_FALSE(fs::exists(output)) << testing::PrintToString(c.args);
  }
  EXPECT_EQ(ReadFile(folder / "stdout.txt"), "");
}

// Asked for, the help and the version go to standard output, and nothing runs.
TEST(Cli, HelpAndVersionOnStandardOutput) {
  TTempFolder folder;
  const std::string version = "quillmask-cli " QUILLMASK_VERSION "\nCopyright (C) " QUILLMASK_COPYRIGHT "\n";
  // Help wins over the version when both are asked for, and the number of file names does not
  // matter: one after --help and three after --version are accepted.
  const struct {
    std::vector<std::string> args;
    bool help;
  } cases[] = {
      {{"-h"}, true},          {{"--help"}, true},      {{"--help", "a"}, true},
      {{"--version", "--help"}, true}, {{"-V"}, false}, {{"--version"}, false},
      {{"-q", "--version", "a", "b", "c"}, false},
  };
  for (const auto& c : cases) {
    const std::string shown = folder / "stdout.txt";
    // Output is appended, so without this the second case would find two texts in the file and the
    // exact comparison with the version would fail.
    fs::remove(shown);
    const auto result = RunCli(c.args, folder, {std::nullopt, shown, -1});
    EXPECT_EQ(result.exitCode, 0) << testing::PrintToString(c.args);
    EXPECT_EQ(result.errorText, "") << testing::PrintToString(c.args);
    const std::string text = ReadFile(shown);
    if (c.help) {
      // Only the first and last lines of the help are fixed here, so the options described in
      // between can change without touching this test. The last line documents the status that
      // --check returns on findings.
      EXPECT_TRUE(text.starts_with("Gebruik: quillmask-cli [OPTIE]... INVOER UITVOER\n")) << text;
      EXPECT_TRUE(text.ends_with("  3  --check heeft iets gevonden\n")) << text;
    } else {
      EXPECT_EQ(text, version) << testing::PrintToString(c.args);
    }
  }
}

// A warning when the input, a file or standard input, does not begin with a
// GEDCOM header; the copy is made and the exit status stays 0.
TEST(Cli, WarnsOfAnInputThatDoesNotStartWithTheHeader) {
  TTempFolder folder;
  const std::string bomUtf16le = "\xff\xfe", bomUtf16be = "\xfe\xff";
  const struct {
    const char* name;
    // A std::string because some cases hold zero bytes. The PNG case passes its length, 16, since
    // a plain literal would end at its first zero byte. The byte order mark is a literal of its
    // own, because in "\xbf0" the digit would be taken as part of the hexadecimal escape.
    std::string bytes;
    // Blank lines, a byte order mark even after them, a lower-case tag and UTF-16 without a mark
    // still count as a header. A "0 HEAD" on a later line does not, nor does a longer word such as
    // HEADER or another level.
    bool warned;
  } cases[] = {
      {"header.ged", "0 HEAD\n1 CHAR UTF-8\n0 TRLR\n", false},
      {"crlf.ged", "0 HEAD\r\n0 TRLR\r\n", false},
      {"cr.ged", "0 HEAD\r0 TRLR\r", false},
      {"bom.ged", "\xef\xbb\xbf" "0 HEAD\n0 TRLR\n", false},
      {"blank-lines.ged", "\r\n\n \t\n\xef\xbb\xbf  0 HEAD\n0 TRLR\n", false},
      {"no-line-end.ged", "0 HEAD", false},
      {"small-tag.ged", "0 head\n", false},
      {"utf16le.ged", bomUtf16le + Widen("0 HEAD\r\n0 TRLR\r\n", false), false},
      {"utf16be.ged", bomUtf16be + Widen("\r\n0 HEAD\r\n", true), false},
      {"utf16le-no-bom.ged", Widen("0 HEAD\n0 TRLR\n", false), false},
      {"README.md", "# Quillmask\n\n0 HEAD staat verderop.\n", true},
      {"image.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), true},
      {"empty.ged", "", true},
      {"blank.ged", "\n\n", true},
      {"record-first.ged", "0 @I1@ INDI\n0 HEAD\n", true},
      {"level-one.ged", "1 HEAD\n", true},
      {"header-word.ged", "0 HEADER\n", true},
      {"utf16-text.ged", bomUtf16le + Widen("Naam;Geboren\r\n", false), true},
  };
  for (const auto& c : cases) {
    const std::string input = folder / c.name;
    WriteFile(input, c.bytes);
    // Eighteen inputs, two options and two ways of feeding them make 72 runs. Using --quiet shows
    // that it does not silence this warning.
    for (const char* run : {"--quiet", "--thorough"}) {
      for (const bool piped : {false, true}) {
        const std::string output = folder / "copy.ged";
        fs::remove(output);
        const auto result = piped ? RunCli({run, "-", output}, folder, {c.bytes, "", -1})
                                  : RunCli({run, input, output}, folder);
        const std::string warning = (piped ? std::string("De standaardinvoer") : input) +
                                    " lijkt geen GEDCOM-bestand: het begint niet met 0 HEAD.";
        EXPECT_EQ(result.exitCode, 0) << c.name << " " << run << " " << piped;
        // Only the beginning is compared, because a thorough run adds its own summary after the
        // warning. The expected name differs too: the path for a file, "De standaardinvoer" for a
        // pipe.
        EXPECT_EQ(result.errorText.starts_with("quillmask-cli: " + warning + "\n"), c.warned)
            << c.name << " " << run << " " << piped << ": " << result.errorText;
        // The first and last place found are equal when the words occur once or not at all, so
        // this rules out a repeated warning, for instance one for each time the input is read.
        EXPECT_EQ(result.errorText.find("lijkt geen"), result.errorText.rfind("lijkt geen")) << c.name;
        EXPECT_TRUE(fs::exists(output)) << c.name;
      }
    }
  }
}

// "-" names standard input or output. They take no lock and meet no
// same-name rule, and output already in a redirected file stays.
TEST(Cli, DashReadsStandardInputAndWritesStandardOutput) {
  TTempFolder folder;
  const std::string input = folder / "in.ged";
  const std::string gedcom = "0 HEAD\n1 NAME Jan\n1 NOTE geheim\n2 CONT meer\n0 TRLR\n";
  const std::string copy = "0 HEAD\r\n   1 NAME ++++++/*** ******/\r\n0 TRLR\r\n";
  WriteFile(input, gedcom);
  WriteFile(folder / "earlier.txt", "eerder\n");
  // The pair "-" and "-" passes although both names are equal, unlike two equal file names. The
  // last case starts with a file that already holds "eerder" and expects the copy behind it.
  struct {
    std::vector<std::string> args;
    TStreams streams;
    std::string file;
    std::string expected;
  } cases[] = {
      {{"-", folder / "out1.ged"}, {gedcom, "", -1}, folder / "out1.ged", copy},
      {{input, "-"}, {std::nullopt, folder / "out2.ged", -1}, folder / "out2.ged", copy},
      {{"-", "-"}, {gedcom, folder / "out3.ged", -1}, folder / "out3.ged", copy},
      {{"--quiet", "-", "-"}, {"", folder / "out4.ged", -1}, folder / "out4.ged", ""},
      {{input, "-"}, {std::nullopt, folder / "earlier.txt", -1}, folder / "earlier.txt", "eerder\n" + copy},
  };
  for (const auto& c : cases) {
    const TCliResult result = RunCli(c.args, folder, c.streams);
    EXPECT_EQ(result.exitCode, 0) << testing::PrintToString(c.args) << result.errorText;
    // An empty input is no GEDCOM file either.
    EXPECT_EQ(result.errorText,
              c.expected.empty()
                  ? "quillmask-cli: De standaardinvoer lijkt geen GEDCOM-bestand: het begint niet met 0 HEAD.\n"
                  : "")
        << testing::PrintToString(c.args);
    EXPECT_EQ(ReadFile(c.file), c.expected) << testing::PrintToString(c.args);
  }
  EXPECT_EQ(ReadFile(input), gedcom);
}

// The progress line shows on a terminal, and --quiet leaves it out.
TEST(Cli, QuietLeavesOutTheProgressLine) {
  TTempFolder folder;
  const std::string input = folder / "in.ged";
  WriteFile(input, "0 HEAD\n1 NOTE x\n0 TRLR\n");
  // Of the three input lines the note is dropped, hence 3 read and 2 written.
  const struct {
    std::vector<std::string> options;
    bool shown;
  } cases[] = {{{}, true}, {{"--quiet"}, false}, {{"-q"}, false}};
  for (const auto& c : cases) {
    TTerminal terminal;
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {input, folder / "out.ged"});
    // Standard error goes to the terminal, so errorText is empty here and only the exit status of
    // the result is of use.
    EXPECT_EQ(RunCli(args, folder, {std::nullopt, "", terminal.Slave()}).exitCode, 0);
    const std::string shown = terminal.Shown();
    EXPECT_EQ(shown.find("gelezen : 3") != std::string::npos, c.shown) << testing::PrintToString(args) << shown;
    EXPECT_EQ(shown.find("geschreven : 2") != std::string::npos, c.shown) << testing::PrintToString(args);
    // Only the leading zeros of the elapsed time are compared, as the digits after them differ
    // from run to run.
    EXPECT_EQ(shown.find("(00:00:00:0") != std::string::npos, c.shown) << testing::PrintToString(args);
  }
}

TEST(Cli, FileNamesStartingWithADashAfterDoubleDash) {
  TTempFolder folder;
  // A name can start with a dash only when it is relative, since one built with folder / ...
  // starts with the folder's path. The child inherits this working directory and finds the bare
  // names there.
  fs::current_path(folder.Path());
  WriteFile("-in.ged", "0 HEAD\n");
  EXPECT_EQ(RunCli({"--", "-in.ged", "-out.ged"}, folder).exitCode, 0);
  EXPECT_EQ(ReadFile("-out.ged"), "0 HEAD\r\n");
}

// A pipe from another program, as bash hands it over, is read to its end; a
// device, which might never end, is refused like a missing file.
TEST(Cli, ReadsAPipeButNoDevice) {
  TTempFolder folder;
  const std::string output = folder / "out.ged";
  // After the script, bash takes the next arguments as $0 and $1: the program and the output file.
  // The <( ) construct becomes a path that leads to a pipe, so this tests a pipe given by name and
  // not standard input. With exec the program takes the place of bash, and the status Spawn
  // collects is its own.
  const auto piped = Spawn("bash", {"bash", "-c", R"(exec "$0" <(printf '0 HEAD\n1 NAME Jan\n') "$1")", QUILLMASK_CLI, output},
                           folder);
  EXPECT_EQ(piped.exitCode, 0) << piped.errorText;
  EXPECT_EQ(ReadFile(output), "0 HEAD\r\n   1 NAME ++++++/*** ******/\r\n");

  const auto device = RunCli({"/dev/null", folder / "apparaat.ged"}, folder);
  EXPECT_EQ(device.exitCode, 2);
  EXPECT_EQ(device.errorText, "quillmask-cli: Er is geen bestand opgegeven om te openen.\n");
  EXPECT_FALSE(fs::exists(folder / "apparaat.ged"));
}

TEST(Cli, ThoroughOptionAndWhatTheDefaultRunLeftUnmasked) {
  TTempFolder folder;
  fs::current_path(folder.Path());
  WriteFile("-in.ged", "0 HEAD\n0 @I1@ INDI\n1 NAME Jan /Smit/\n2 GIVN Jan\n2 SURN Smit\n1 NOTE x\n0 TRLR\n");

  auto result = RunCli({"-in.ged", "default.ged"}, folder);
  EXPECT_EQ(result.exitCode, 2);  // a name starting with "-" needs "--"
  result = RunCli({"--", "-in.ged", "default.ged"}, folder);
  EXPECT_EQ(result.exitCode, 0);
  // The two lines are GIVN and SURN. The NAME line is masked and the note is dropped, so neither
  // is counted.
  EXPECT_EQ(result.errorText,
            "quillmask-cli: 2 regels met naamdelen of andere persoonsgegevens ongemaskeerd gekopieerd; "
            "met --thorough worden ze gemaskeerd, met --check op de kopie zie je ze.\n");
  EXPECT_EQ(ReadFile("default.ged"),
            "0 HEAD\r\n0 @I1@ INDI\r\n   1 NAME ++++++/*** ******/\r\n2 GIVN Jan\r\n2 SURN Smit\r\n0 TRLR\r\n");

  result = RunCli({"--thorough", "--", "-in.ged", "thorough.ged"}, folder);
  EXPECT_EQ(result.exitCode, 0);
  // The three values are NAME, GIVN and SURN. The person has no dates at all and still counts as
  // someone who may be alive.
  EXPECT_EQ(result.errorText,
            "quillmask-cli: Grondig geanonimiseerd: 3 waarden gemaskeerd, 1 notitie verwijderd, 1 persoon en 0 "
            "gezinnen beschermd omdat ze nog kunnen leven.\n");
  EXPECT_EQ(RunCli({"-q", "--thorough", "--", "-in.ged", "quiet.ged"}, folder).errorText, "");
  // Unlike the default copy, the thorough one adds no blanks before the level and keeps the
  // slashes around the surname's place.
  EXPECT_EQ(ReadFile("thorough.ged"),
            "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME ++++++ /******/\r\n2 GIVN ******\r\n2 SURN ******\r\n0 TRLR\r\n");

  EXPECT_EQ(RunCli({"--thorough", "-in.ged"}, folder).exitCode, 2);
  EXPECT_EQ(RunCli({"--thorough", "missing.ged", "out.ged"}, folder).errorText,
            "quillmask-cli: Er is geen bestand opgegeven om te openen.\n");
}

// The clock's year tells who may still be alive, and standard input is read
// twice as well as a file: the family before its people is protected.
TEST(Cli, ThoroughRunProtectsThoseWhoMayBeAliveByTheClocksYear) {
  TTempFolder folder;
  // The year is taken from the clock in UTC, so the dates move along with it and the test does not
  // go out of date.
  const int year = static_cast<int>(
      std::chrono::year_month_day{std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())}.year());
  // The two years lie on either side of the age limit, one year away from 120. In 2026 they are
  // 1905 and 1907; the age of exactly 120 is left untested.
  const std::string old = std::to_string(year - 121), young = std::to_string(year - 119);
  const std::string gedcom = "0 HEAD\n0 @F1@ FAM\n1 HUSB @I2@\n1 MARR\n2 DATE 4 JUN " + young +
                             "\n2 PLAC Kampen\n0 @I1@ INDI\n1 BIRT\n2 DATE 12 MAR " + old +
                             "\n2 PLAC Zwolle\n0 @I2@ INDI\n1 BIRT\n2 DATE 12 MAR " + young +
                             "\n2 PLAC Zwolle\n0 TRLR\n";
  // The marriage is protected through its husband @I2@, who comes only later in the file: its date
  // shrinks to the year and its place is masked. @I1@, born 121 years ago, keeps the full date and
  // the place.
  const std::string copy = "0 HEAD\r\n0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 MARR\r\n2 DATE " + young +
                           "\r\n2 PLAC ******\r\n0 @I1@ INDI\r\n1 BIRT\r\n2 DATE 12 MAR " + old +
                           "\r\n2 PLAC Zwolle\r\n0 @I2@ INDI\r\n1 BIRT\r\n2 DATE " + young +
                           "\r\n2 PLAC ******\r\n0 TRLR\r\n";
  WriteFile(folder / "in.ged", gedcom);
  EXPECT_EQ(RunCli({"-q", "--thorough", folder / "in.ged", folder / "from-file.ged"}, folder).exitCode, 0);
  EXPECT_EQ(ReadFile(folder / "from-file.ged"), copy);
  EXPECT_EQ(RunCli({"-q", "--thorough", "-", folder / "from-pipe.ged"}, folder, {gedcom, "", -1}).exitCode, 0);
  EXPECT_EQ(ReadFile(folder / "from-pipe.ged"), copy);
}

// An old program's export with runs of blanks after every level: no line
// holds "1 NAME", so the default run masks no name, and the warning is what
// tells the user to choose the thorough run. Seven lines are left: two NAME,
// ADDR with its CONT, PHON, OCCU and EMAIL (the header's NAME names the
// program, and the note goes).
TEST(Cli, ExportWithExtraBlanksWarnsOfEveryUnmaskedValue) {
  TTempFolder folder;
  const std::string input = std::string(QUILLMASK_FIXTURES_DIR) + "/extra-blanks.ged";
  const auto result = RunCli({input, folder / "copy.ged"}, folder);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.errorText,
            "quillmask-cli: 7 regels met naamdelen of andere persoonsgegevens ongemaskeerd gekopieerd; "
            "met --thorough worden ze gemaskeerd, met --check op de kopie zie je ze.\n");
  EXPECT_NE(ReadFile(folder / "copy.ged").find("1   NAME Hendrik /Vermeulen/"), std::string::npos);

  // An assertion that stops the test, because a failed run could leave no copy, and the searches
  // for words that must be absent would then prove nothing.
  ASSERT_EQ(RunCli({"-q", "--thorough", input, folder / "thorough.ged"}, folder).exitCode, 0);
  const std::string thorough = ReadFile(folder / "thorough.ged");
  for (const char* secret : {"Hendrik", "Vermeulen", "Grietje", "Bakker", "Kerkstraat", "8011", "4211234", "Molenaar",
                             "grietje@", "molen"}) {
    EXPECT_EQ(thorough.find(secret), std::string::npos) << secret;
  }
  // Shows that the copy runs through to the trailer, so the words are not absent merely because
  // the output was cut short.
  EXPECT_TRUE(thorough.ends_with("\r\n0 TRLR\r\n"));
}

// Pseudonyms only with the thorough run; each run draws its own key.
TEST(Cli, PseudonymsDifferFromRunToRunAndGiveNoOneAway) {
  TTempFolder folder;
  const std::string input = std::string(QUILLMASK_FIXTURES_DIR) + "/extra-blanks.ged";
  const auto alone = RunCli({"--pseudonyms", input, folder / "copy.ged"}, folder);
  EXPECT_EQ(alone.exitCode, 2);
  EXPECT_EQ(alone.errorText,
            "quillmask-cli: --pseudonyms werkt alleen samen met --thorough.\n"
            "Probeer 'quillmask-cli --help' voor meer informatie.\n");
  EXPECT_FALSE(fs::exists(folder / "copy.ged"));

  std::vector<std::string> copies;
  for (const char* name : {"first.ged", "second.ged"}) {
    const auto result = RunCli({"-q", "--pseudonyms", "--thorough", input, folder / name}, folder);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.errorText, "");
    copies.push_back(ReadFile(folder / name));
    for (const char* secret : {"Hendrik", "Vermeulen", "Grietje", "Bakker", "Kerkstraat", "4211234", "grietje@"}) {
      EXPECT_EQ(copies.back().find(secret), std::string::npos) << secret;
    }
    // The name lines are still there, so the real names were replaced and not dropped together
    // with their lines.
    EXPECT_NE(copies.back().find("\r\n1 NAME "), std::string::npos);
  }
  // Input and options are the same for both runs, so a difference can come only from what each run
  // draws for itself.
  EXPECT_NE(copies[0], copies[1]);
}

// Real files written by other programs: whatever line ends and encodings they
// hold, the copy must follow the rules line for line.
TEST(Corpus, EveryFileComesOutAsTheRulesSay) {
  if (!fs::is_directory(QUILLMASK_CORPUS_DIR)) GTEST_SKIP() << "no corpus at " << QUILLMASK_CORPUS_DIR;
  TTempFolder folder;
  // Counts the files really compared. A corpus folder that exists but holds nothing usable fails
  // at the end, whereas an absent folder skips the test.
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(QUILLMASK_CORPUS_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    const std::string input = ReadFile(entry.path().string());
    const std::string output = folder / "out.ged";
    const TCliResult run = RunCli({entry.path().string(), output}, folder);
    ASSERT_EQ(run.exitCode, 0) << entry.path();
    // Only the header warning is ruled out. Other messages may appear, such as the count of lines
    // copied unmasked, so the text is not required to be empty.
    EXPECT_EQ(run.errorText.find("lijkt geen GEDCOM-bestand"), std::string::npos) << entry.path();
    const std::string result = ReadFile(output);
    // Two separate judgements of one copy: the first returns a description of a broken rule, or an
    // empty string, and the second demands equality with the reference. The first can name what
    // went wrong where the second shows only a difference.
    EXPECT_EQ(OutputPropertyViolation(NarrowOutput(input, result)), "") << entry.path();
    EXPECT_EQ(result, ReferenceAnonymise(input)) << entry.path();
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// Nothing in a thorough copy is drawn for the run: two runs of the same
// file, and a run from standard input to standard output, give the same
// copy, byte for byte.
TEST(Corpus, ThoroughCopiesTheSameInEveryRunAndFromStandardInput) {
  if (!fs::is_directory(QUILLMASK_CORPUS_DIR)) GTEST_SKIP() << "no corpus at " << QUILLMASK_CORPUS_DIR;
  TTempFolder folder;
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(QUILLMASK_CORPUS_DIR)) {
    if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
    const std::string input = ReadFile(entry.path().string());
    std::vector<std::string> copies;
    for (const char* name : {"first.ged", "second.ged"}) {
      ASSERT_EQ(RunCli({"-q", "--thorough", entry.path().string(), folder / name}, folder).exitCode, 0) << entry.path();
      copies.push_back(ReadFile(folder / name));
    }
    // Standard output is appended to this file, so the copy of the previous corpus file has to go
    // first. The two named outputs need no removal, because the program replaces them itself.
    fs::remove(folder / "piped.ged");
    ASSERT_EQ(RunCli({"-q", "--thorough", "-", "-"}, folder, {input, folder / "piped.ged", -1}).exitCode, 0)
        << entry.path();
    copies.push_back(ReadFile(folder / "piped.ged"));
    EXPECT_EQ(copies[1], copies[0]) << entry.path();
    EXPECT_EQ(copies[2], copies[0]) << entry.path() << " from standard input";
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace

namespace {

// A file with one finding of each kind a user meets most, on lines of its
// own: what --check lists, line by line.
constexpr char kFindings[] =
    "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Jan /Smit/\n2 GIVN Jan\n1 BIRT\n2 DATE 12 MAR 1961\n"
    "2 PLAC Zwolle\n1 RESI\n2 PHON 030 123 4567\n1 NOTE Zie de brief\n2 CONT van oma\n1 OBJE\n"
    "2 FILE C:\\Foto\\jan.jpg\n0 @I2@ INDI\n1 BIRT\n2 DATE 3 MAY 1850\n2 PLAC Urk\n0 TRLR\n";

}  // namespace

// The listing goes to standard output and the summary to standard error, and findings give status
// 3. @I2@, born in 1850, yields no finding for date or place, while the same tags under @I1@ do. A
// note's continuation line is a finding of its own, which makes 2 notes and 8 lines in total.
TEST(Cli, CheckListsEveryFindingAtItsLine) {
  TTempFolder folder;
  // The listing repeats the file name as it was given, so a bare name keeps the expected lines
  // free of the temporary folder's path.
  fs::current_path(folder.Path());
  WriteFile("stamboom.ged", kFindings);
  const std::string listed =
      "stamboom.ged:4: naam: 1 NAME Jan /Smit/\n"
      "stamboom.ged:5: naamdeel: 2 GIVN Jan\n"
      "stamboom.ged:7: exacte datum van iemand die nog kan leven (@I1@): 2 DATE 12 MAR 1961\n"
      "stamboom.ged:8: plaats van iemand die nog kan leven (@I1@): 2 PLAC Zwolle\n"
      "stamboom.ged:10: adres of contact: 2 PHON 030 123 4567\n"
      "stamboom.ged:11: notitie: 1 NOTE Zie de brief\n"
      "stamboom.ged:12: notitie: 2 CONT van oma\n"
      "stamboom.ged:14: bestandsnaam: 2 FILE C:\\Foto\\jan.jpg\n";
  const std::string summary =
      "8 regels kunnen nog iemand prijsgeven: 1 naam, 1 naamdeel, 1 adres of contact, 2 notitie, 1 bestandsnaam, 1 "
      "exacte datum van iemand die nog kan leven, 1 plaats van iemand die nog kan leven.\n";

  auto result = RunCli({"--check", "stamboom.ged"}, folder, {.input = std::nullopt, .outputFile = folder / "found.txt", .errorDescriptor = -1});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(ReadFile(folder / "found.txt"), listed);
  EXPECT_EQ(result.errorText, summary);

  // Quiet: the summary alone. From standard input: the same lines.
  result = RunCli({"--check", "--quiet", "stamboom.ged"}, folder, {.input = std::nullopt, .outputFile = folder / "quiet.txt", .errorDescriptor = -1});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_EQ(ReadFile(folder / "quiet.txt"), "");
  EXPECT_EQ(result.errorText, summary);
  result = RunCli({"--check", "-"}, folder, {.input = kFindings, .outputFile = folder / "piped.txt", .errorDescriptor = -1});
  EXPECT_EQ(result.exitCode, 3);
  std::string fromPipe = listed;
  // Turns the expected listing into the one for standard input, where a fixed label stands for the
  // name. The 12 is the length of "stamboom.ged". The label does not contain that name, so
  // searching on from the same position cannot match it again and the loop ends.
  for (std::size_t at = 0; (at = fromPipe.find("stamboom.ged", at)) != std::string::npos;) {
    fromPipe.replace(at, 12, "(standaardinvoer)");
  }
  EXPECT_EQ(ReadFile(folder / "piped.txt"), fromPipe);
  // The check only reads: the file still holds exactly what was written.
  EXPECT_EQ(ReadFile("stamboom.ged"), kFindings);
}

TEST(Cli, CheckOfThoroughCopyIsCleanAndMistakesAreUsageErrors) {
  TTempFolder folder;
  fs::current_path(folder.Path());
  WriteFile("stamboom.ged", kFindings);
  ASSERT_EQ(RunCli({"-q", "--thorough", "stamboom.ged", "kopie.ged"}, folder).exitCode, 0);
  // The same input that gave eight findings gives none after a thorough run. The program says so
  // on standard error and returns 0, so a script can tell the outcomes apart by status alone.
  auto result = RunCli({"--check", "kopie.ged"}, folder, {.input = std::nullopt, .outputFile = folder / "found.txt", .errorDescriptor = -1});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(ReadFile(folder / "found.txt"), "");
  EXPECT_EQ(result.errorText,
            "Niets gevonden: geen regel in het bestand geeft nog een naam of ander persoonsgegeven prijs.\n");

  result = RunCli({"--check", "ontbreekt.ged"}, folder);
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.errorText, "quillmask-cli: Er is geen bestand opgegeven om te openen.\n");
  // No file, two files, and --check together with --thorough all get the same message. The escapes
  // in it are the UTF-8 bytes of the two accented letters.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--check"}, {"--check", "stamboom.ged", "uit.ged"}, {"--check", "--thorough", "stamboom.ged"}}) {
    result = RunCli(args, folder);
    EXPECT_EQ(result.exitCode, 2) << testing::PrintToString(args);
    EXPECT_EQ(result.errorText, "quillmask-cli: --check verwacht precies \xC3\xA9\xC3\xA9n BESTAND\n"
                                "Probeer 'quillmask-cli --help' voor meer informatie.\n")
        << testing::PrintToString(args);
  }
}

// What someone might write so that the check hides a name or misleads the
// screen it is shown on: each is still listed, and shown harmlessly.
TEST(Cli, CheckListsWhatTriesToHideAndShowsItHarmlessly) {
  TTempFolder folder;
  fs::current_path(folder.Path());
  WriteFile("stamboom.ged",
            "0 HEAD\n0 @JanSmit@ INDI\n1 NAME Jan\x1b[2J /Smit/\n2 GIVN Jan\xe2\x80\xaeTIMS\n0 TRLR\nJan Smit, Utrecht\n");
  const auto result = RunCli({"--check", "stamboom.ged"}, folder,
                             {.input = std::nullopt, .outputFile = folder / "found.txt", .errorDescriptor = -1});
  EXPECT_EQ(result.exitCode, 3);
  // Only the control character itself becomes the replacement character U+FFFD (ef bf bd). The
  // "[2J" behind the escape stays as ordinary text, so the reader can still recognise the line.
  EXPECT_EQ(ReadFile(folder / "found.txt"),
            "stamboom.ged:2: kenmerk: 0 @JanSmit@ INDI\n"
            "stamboom.ged:3: naam: 1 NAME Jan\xef\xbf\xbd[2J /Smit/\n"
            "stamboom.ged:4: naamdeel: 2 GIVN Jan\xef\xbf\xbdTIMS\n"
            "stamboom.ged:6: regel die geen GEDCOM is: Jan Smit, Utrecht\n");
}
