// Writes a deterministic, realistic GEDCOM file of about the given size:
// individuals with names, name parts, events and notes with continuation
// lines, families, shared note records, CR LF line ends.
// Usage: generate_gedcom SIZE_IN_MIB OUTPUT

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kGiven = {"Hendrik", "Grietje", "Jan", "Maria", "Pieter", "Anna", "Willem", "Johanna",
                                         "Cornelis", "Elisabeth", "Dirk", "Geertruida", "Klaas", "Aaltje"};
const std::vector<std::string> kSurnames = {"Vermeulen", "de Boer", "Bakker", "Visser", "Smit", "Meijer",
                                            "van Dijk", "Mulder", "Bos", "Dekker", "van der Linden", "Hoekstra"};
const std::vector<std::string> kPlaces = {"Zwolle", "Deventer", "Kampen", "Leeuwarden", "Utrecht", "Haarlem"};
const std::vector<std::string> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const std::vector<std::string> kWords = {"worked", "as", "a", "miller", "in", "the", "family", "mill", "until",
                                         "flood", "of", "moved", "to", "town", "letters", "kept", "box", "church"};

class TWriter {
 public:
  explicit TWriter(std::FILE* out) : out_(out) {}
  // Writes the parts of one line and its CR LF.
  template <class... Parts>
  void Line(const Parts&... parts) {
    (Put(parts), ...);
    Put("\r\n");
  }
  unsigned long long Written() const { return written_; }

 private:
  void Put(const std::string& text) {
    std::fputs(text.c_str(), out_);
    written_ += text.size();
  }
  void Put(const char* text) { Put(std::string(text)); }
  void Put(unsigned long long number) { Put(std::to_string(number)); }

  std::FILE* out_;
  unsigned long long written_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fputs("usage: generate_gedcom SIZE_IN_MIB OUTPUT\n", stderr);
    return 2;
  }
  const unsigned long long target = std::strtoull(argv[1], nullptr, 10) << 20;
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  std::mt19937 random(1906);
  auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
  auto date = [&] {
    std::string text = std::to_string(1 + random() % 28);
    text.append(" ").append(pick(kMonths)).append(" ").append(std::to_string(1700 + random() % 300));
    return text;
  };
  auto sentence = [&](int words) {
    std::string text = pick(kWords);
    for (int i = 1; i < words; ++i) text.append(" ").append(pick(kWords));
    return text;
  };

  TWriter w(out);
  w.Line("0 HEAD");
  w.Line("1 SOUR BENCH");
  w.Line("1 GEDC");
  w.Line("2 VERS 5.5.1");
  w.Line("1 CHAR UTF-8");
  for (unsigned long long id = 1; w.Written() < target; ++id) {
    const std::string given = pick(kGiven), surname = pick(kSurnames);
    w.Line("0 @I", id, "@ INDI");
    w.Line("1 NAME ", given, " /", surname, "/");
    w.Line("2 GIVN ", given);
    w.Line("2 SURN ", surname);
    w.Line("1 SEX ", random() % 2 ? "M" : "F");
    w.Line("1 BIRT");
    w.Line("2 DATE ", date());
    w.Line("2 PLAC ", pick(kPlaces));
    if (random() % 2) {
      w.Line("1 DEAT");
      w.Line("2 DATE ", date());
    }
    if (random() % 3 == 0) {
      w.Line("1 NOTE ", sentence(8));
      for (unsigned n = random() % 4; n > 0; --n) w.Line("2 CONT ", sentence(10));
      if (random() % 2) w.Line("2 CONC ", sentence(5));
    }
    if (random() % 5 == 0) w.Line("1 NOTE @N", id, "@");
    w.Line("1 FAMS @F", id, "@");
    if (id % 2 == 0) {
      w.Line("0 @F", id, "@ FAM");
      w.Line("1 HUSB @I", id - 1, "@");
      w.Line("1 WIFE @I", id, "@");
      w.Line("1 MARR");
      w.Line("2 DATE ", date());
    }
    if (id % 7 == 0) {
      w.Line("0 @N", id, "@ NOTE");
      w.Line("1 CONC ", sentence(12));
      w.Line("1 CONT ", sentence(9));
    }
  }
  w.Line("0 TRLR");
  return std::fclose(out) == 0 ? 0 : 1;
}
