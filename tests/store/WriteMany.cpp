// One of several writers running at the same time: WriteMany ID COUNT writes
// COUNT values into a key shared by all writers and into keys of its own.

#include <string>

#include "RegistryAccess.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string id = argv[1];
  const int count = std::stoi(argv[2]);
  const TRegWrite writer;
  for (int number = 0; number < count; ++number) {
    const std::string value = id + "-" + std::to_string(number);
    writer.Write(TRegRoot::CurrentUser, "Software\\Proef\\Gedeeld", "", value, value);
    writer.Write(TRegRoot::CurrentUser, "Software\\Proef\\Schrijver" + id, "\\Laag" + std::to_string(number % 4), value,
                 value);
  }
  return 0;
}
