#pragma once
// What a check of a file says (CheckGedcom.h), on the command line and in
// both windows.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "FindingKind.h"

inline constexpr char kControlerenItem[] = "Controleren";
inline constexpr char kControlerenCaption[] = "Controleren";
inline constexpr char kSluitenCheck[] = "Sluiten";

// What a finding gives away, in a few words.
const char* FindingKindText(TFindingKind kind);

// "stamboom.ged:8: naamdeel: 2 GIVN Hendrik", and "(@I12@)" after the kind
// of someone who may be alive: the form of compilers and linters, which
// editors jump to. fileName as the user gave it; "-" for standard input.
std::string FindingLine(std::string_view fileName, std::uint64_t line, TFindingKind kind, std::string_view record,
                        std::string_view text);
// The same, appended to out.
void AppendFindingLine(std::string& out, std::string_view fileName, std::uint64_t line, TFindingKind kind,
                       std::string_view record, std::string_view text);

// The findings by kind, in one sentence; or that nothing was found.
std::string CheckSummary(const std::array<std::uint64_t, kFindingKinds>& counts);

// A window lists this many findings at most, and then says how many more
// there are: a default copy of a large file may hold millions, which the
// command line lists.
inline constexpr std::uint64_t kShownFindings = 10000;
std::string MoreFindingsLine(std::uint64_t more);

// What to do about findings, for a copy that was made with the default run.
inline constexpr char kCheckAdvice[] = "Kies \"Grondig anonimiseren\" en maak de kopie opnieuw.";

// What a thorough run did, in one line: "Grondig geanonimiseerd: 120
// waarden gemaskeerd, 4 notities verwijderd, 3 personen en 1 gezin
// beschermd omdat ze nog kunnen leven."
std::string ThoroughSummary(std::uint64_t masked, std::uint64_t notes, std::uint64_t people, std::uint64_t families);

// The command line's --check takes one file.
inline constexpr char kCheckTakesOneFile[] = "--check verwacht precies één BESTAND";
