// Writes a deterministic GEDCOM file of about the given size, shaped like a
// real export: mostly short lines (identifiers, dates, places, links), about
// one line in ten a NAME line with its name parts (GIVN, SURN, NICK) on lines
// of their own, and a few percent notes with continuation lines, some of them
// shared note records whose text starts on the next line.
// Usage: generate_gedcom SIZE_IN_MIB OUTPUT [crlf|lf|cr] [utf8|utf16le]
// (default CR LF line ends and UTF-8; utf16le writes a byte order mark).

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Makes up one person after another by drawing from these lists with a random engine of fixed
// seed, and hands each line in parts to TWriter, which encodes it, adds the line end and buffers
// it. Before each person the bytes produced so far are compared with the target, so the output
// stops after a complete set of records, not in the middle of one. The lists and the order of the
// draws shape the output: a changed list size or an extra draw gives a different file for the same
// arguments.
const std::vector<std::string> kGiven = {"Hendrik", "Grietje", "Jan",   "Maria", "Pieter",    "Anna", "Willem",
                                         "Johanna", "Cornelis", "Elisabeth", "Dirk", "Geertruida", "Klaas", "Aaltje",
                                         "Jürgen",  "Søren"};
const std::vector<std::string> kSurnames = {"Vermeulen", "de Boer", "Bakker", "Visser", "Smit",   "Meijer",
                                            "van Dijk",  "Mulder",  "Bos",    "Dekker", "Müller", "van der Linden"};
const std::vector<std::string> kNicknames = {"Hein", "Griet", "Mie", "Piet", "Wim", "Jo", "Kees", "Lies"};
const std::vector<std::string> kPlaces = {"Zwolle", "Deventer", "Kampen, Overijssel, Nederland", "Leeuwarden",
                                          "Utrecht", "Haarlem, Noord-Holland"};
const std::vector<std::string> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const std::vector<std::string> kWords = {"worked", "as", "a",    "miller", "in",      "the", "family", "mill", "until",
                                         "flood",  "of", "moved", "to",    "town",    "letters", "kept", "box", "church"};

// Collects lines in the chosen line end and encoding and writes them in large pieces.
class TWriter {
 public:
  TWriter(std::FILE* out, std::string_view lineEnd, bool utf16) : out_(out), lineEnd_(lineEnd), utf16_(utf16) {
    // The mark goes through Raw because its bytes are already encoded; Put would widen each of
    // them to a 16-bit unit.
    if (utf16_) Raw("\xff\xfe");
  }
  // Writes what is left below the size limit of Line. The file itself stays open, as the writer
  // does not own it, and must still be open at this point.
  ~TWriter() { Flush(); }

  template <class... Parts>
  void Line(const Parts&... parts) {
    (Put(parts), ...);
    // The line end takes the same path as the text, so in UTF-16 a CR LF becomes four bytes.
    Put(lineEnd_);
    // Pieces are written once they exceed 1 MiB (1,048,576 bytes), so the buffer holds little more
    // than that whatever the file's size.
    if (pending_.size() > (1 << 20)) Flush();
  }
  // Counts the buffered bytes too; otherwise the size check in main would lag by up to a whole
  // piece.
  unsigned long long Written() const { return written_ + pending_.size(); }

 private:
  void Flush() {
    std::fwrite(pending_.data(), 1, pending_.size(), out_);
    written_ += pending_.size();
    pending_.clear();
  }
  void Raw(std::string_view bytes) { pending_.append(bytes); }
  // Text is UTF-8 with characters of at most two bytes.
  void Put(std::string_view text) {
    if (!utf16_) return Raw(text);
    for (std::size_t i = 0; i < text.size(); ++i) {
      unsigned unit = static_cast<unsigned char>(text[i]);
      // Joins a lead byte and its continuation byte into one unit and steps over the second. For
      // "ü", 0xc3 0xbc, that is 3 << 6 | 0x3c = 0xfc, written as fc 00.
      if (unit >= 0xc0 && i + 1 < text.size()) unit = (unit & 0x1f) << 6 | (static_cast<unsigned char>(text[++i]) & 0x3f);
      pending_ += static_cast<char>(unit & 0xff);
      pending_ += static_cast<char>(unit >> 8);
    }
  }
  void Put(const std::string& text) { Put(std::string_view(text)); }
  // Needed for literals, which convert equally well to string_view and to string and would make
  // the call ambiguous.
  void Put(const char* text) { Put(std::string_view(text)); }
  void Put(unsigned long long number) { Put(std::to_string(number)); }

  std::FILE* out_;
  std::string lineEnd_;
  bool utf16_;
  std::string pending_;
  unsigned long long written_ = 0;
};

std::string_view LineEndNamed(std::string_view name) {
  if (name == "crlf") return "\r\n";
  if (name == "lf") return "\n";
  if (name == "cr") return "\r";
  // An empty view stands for an unknown name, which main answers with the usage text.
  return {};
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::string_view lineEnd = LineEndNamed(argc > 3 ? argv[3] : "crlf");
  const std::string_view encoding = argc > 4 ? argv[4] : "utf8";
  if (argc < 3 || argc > 5 || lineEnd.empty() || (encoding != "utf8" && encoding != "utf16le")) {
    std::fputs("usage: generate_gedcom SIZE_IN_MIB OUTPUT [crlf|lf|cr] [utf8|utf16le]\n", stderr);
    return 2;
  }
  // From MiB to bytes: 3 becomes 3,145,728. Text that does not start with a number gives 0, and
  // the file then holds only the header and the trailer.
  const unsigned long long target = std::strtoull(argv[1], nullptr, 10) << 20;
  // Binary mode, so that no C library turns an LF into CR LF and spoils the chosen line end.
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  std::mt19937 random(1906);
  // A plain remainder instead of a library distribution, whose results may differ between standard
  // libraries.
  auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  // The remainder runs from 0 to 99, so chance(15) holds for 0 to 14.
  auto chance = [&](unsigned percent) { return random() % 100 < percent; };
  auto date = [&] {
    // Days stop at 28, so that the date exists in every month; the years run from 1700 to 1999.
    std::string text = std::to_string(1 + random() % 28);
    text.append(" ").append(pick(kMonths)).append(" ").append(std::to_string(1700 + random() % 300));
    return text;
  };
  auto uid = [&] {
    // Four numbers of 32 bits give eight hexadecimal digits each, 32 in all, and one byte is for
    // the closing null.
    char text[33];
    std::snprintf(text, sizeof text, "%08lX%08lX%08lX%08lX", random(), random(), random(), random());
    return std::string(text);
  };
  auto sentence = [&](int words) {
    std::string text = pick(kWords);
    for (int i = 1; i < words; ++i) text.append(" ").append(pick(kWords));
    return text;
  };

  {
    // The enclosing block ends the writer's life before fclose, so that its destructor can still
    // write the last piece.
    TWriter w(out, lineEnd, encoding == "utf16le");
    w.Line("0 HEAD");
    w.Line("1 SOUR BENCH");
    w.Line("1 GEDC");
    w.Line("2 VERS 5.5.1");
    w.Line("1 CHAR ", encoding == "utf16le" ? "UNICODE" : "UTF-8");
    for (unsigned long long id = 1; w.Written() < target; ++id) {
      const std::string given = pick(kGiven), surname = pick(kSurnames);
      w.Line("0 @I", id, "@ INDI");
      w.Line("1 NAME ", given, " /", surname, "/");
      w.Line("2 GIVN ", given);
      w.Line("2 SURN ", surname);
      if (chance(15)) w.Line("2 NICK ", pick(kNicknames));
      if (chance(50)) {
        // The second name keeps the given name and draws a new surname, which may turn out to be
        // the same one.
        w.Line("1 NAME ", given, " /", pick(kSurnames), "/");
        w.Line("2 TYPE married");
      }
      w.Line("1 SEX ", chance(50) ? "M" : "F");
      w.Line("1 BIRT");
      w.Line("2 DATE ", date());
      w.Line("2 PLAC ", pick(kPlaces));
      if (chance(50)) {
        w.Line("1 DEAT");
        w.Line("2 DATE ", date());
      }
      if (chance(12)) {
        w.Line("1 NOTE ", sentence(9));
        // The count is drawn once, before the loop, and gives zero to two continuation lines.
        for (auto n = random() % 3; n > 0; --n) w.Line("2 CONT ", sentence(10));
        if (chance(40)) w.Line("2 CONC ", sentence(5));
      }
      if (chance(5)) w.Line("1 NOTE @N", id, "@");
      w.Line("1 FAMC @F", id / 2, "@");
      w.Line("1 FAMS @F", id, "@");
      w.Line("1 RIN ", id);
      w.Line("1 _UID ", uid());
      // Each even person completes a couple with the one just before: 4 writes family F4 with I3
      // and I4 as partners.
      if (id % 2 == 0) {
        w.Line("0 @F", id, "@ FAM");
        w.Line("1 HUSB @I", id - 1, "@");
        w.Line("1 WIFE @I", id, "@");
        w.Line("1 CHIL @I", id + 2, "@");
        w.Line("1 MARR");
        w.Line("2 DATE ", date());
      }
      // Multiples of 20 are even too, so this record follows a family record.
      if (id % 20 == 0) {
        w.Line("0 @N", id, "@ NOTE");
        w.Line("1 CONC ", sentence(12));
        w.Line("1 CONT ", sentence(9));
      }
    }
    w.Line("0 TRLR");
  }
  // Closing writes out what the C library still buffers, so a failure there shows up only now and
  // becomes exit code 1.
  return std::fclose(out) == 0 ? 0 : 1;
}
