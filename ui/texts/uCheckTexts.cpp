/*
 * Builds the Dutch texts for what a check found and what a thorough run did. AppendFindingLine
 * alone sets the form of a finding's line, and FindingLine wraps it for a caller that wants a new
 * string. Those lines and the totals of CheckSummary take their words for a kind from
 * FindingKindText, so the two agree. No state is kept between calls.
 */
#include "uCheckTexts.h"

#include <charconv>

const char* FindingKindText(TFindingKind kind) {
  switch (kind) {
    case TFindingKind::Name: return "naam";
    case TFindingKind::NamePart: return "naamdeel";
    case TFindingKind::Contact: return "adres of contact";
    case TFindingKind::Number: return "nummer";
    case TFindingKind::FreeText: return "vrije tekst";
    case TFindingKind::Note: return "notitie";
    case TFindingKind::FileName: return "bestandsnaam";
    case TFindingKind::Identifier: return "kenmerk";
    case TFindingKind::LivingDate: return "exacte datum van iemand die nog kan leven";
    case TFindingKind::LivingPlace: return "plaats van iemand die nog kan leven";
    case TFindingKind::LivingAge: return "leeftijd van iemand die nog kan leven";
    case TFindingKind::LivingTime: return "tijd van iemand die nog kan leven";
    case TFindingKind::Coordinates: return "co\xC3\xB6rdinaten van iemand die nog kan leven";
    case TFindingKind::NoGedcom: return "regel die geen GEDCOM is";
  }
  // Reached only by a value outside the enumerators handled above; it still gets words, so callers
  // can append the result without a null check.
  return "vrije tekst";
}

void AppendFindingLine(std::string& out, std::string_view fileName, std::uint64_t line, TFindingKind kind,
                       std::string_view record, std::string_view text) {
  out += fileName == "-" ? std::string_view("(standaardinvoer)") : fileName;
  // A 64-bit count has at most 20 digits, so to_chars cannot run out of room. It writes no
  // terminating zero, which is why the append below stops at written.ptr.
  char number[24];
  const auto written = std::to_chars(number, number + sizeof number, line);
  out += ':';
  out.append(number, written.ptr);
  out += ": ";
  out += FindingKindText(kind);
  if (!record.empty()) {
    out += " (";
    out += record;
    out += ')';
  }
  out += ": ";
  out += text;
}

std::string FindingLine(std::string_view fileName, std::uint64_t line, TFindingKind kind, std::string_view record,
                        std::string_view text) {
  std::string shown;
  AppendFindingLine(shown, fileName, line, kind, record, text);
  return shown;
}

std::string CheckSummary(const std::array<std::uint64_t, kFindingKinds>& counts) {
  std::uint64_t all = 0;
  std::string byKind;
  for (std::size_t kind = 0; kind < kFindingKinds; ++kind) {
    // Kinds without findings are left out of the list. The index doubles as the enumerator's
    // value, so counts must be ordered as TFindingKind is numbered. A single Note finding gives "1
    // regel kan nog iemand prijsgeven: 1 notitie."
    if (counts[kind] == 0) continue;
    all += counts[kind];
    byKind += (byKind.empty() ? "" : ", ") + std::to_string(counts[kind]) + " " +
              FindingKindText(static_cast<TFindingKind>(kind));
  }
  if (all == 0) return "Niets gevonden: geen regel in het bestand geeft nog een naam of ander persoonsgegeven prijs.";
  return std::to_string(all) + (all == 1 ? " regel kan" : " regels kunnen") + " nog iemand prijsgeven: " + byKind + ".";
}

namespace {

// Only exactly 1 takes the singular; 0 takes the plural, as in "0 notities".
std::string Counted(std::uint64_t count, const char* one, const char* more) {
  return std::to_string(count) + " " + (count == 1 ? one : more);
}

}  // namespace

std::string ThoroughSummary(std::uint64_t masked, std::uint64_t notes, std::uint64_t people, std::uint64_t families) {
  return "Grondig geanonimiseerd: " + Counted(masked, "waarde", "waarden") + " gemaskeerd, " +
         Counted(notes, "notitie", "notities") + " verwijderd, " + Counted(people, "persoon", "personen") + " en " +
         Counted(families, "gezin", "gezinnen") + " beschermd omdat ze nog kunnen leven.";
}

std::string MoreFindingsLine(std::uint64_t more) {
  return "\xE2\x80\xA6 en nog " + Counted(more, "regel", "regels") +
         ": quillmask-cli --check BESTAND toont ze alle.";
}
