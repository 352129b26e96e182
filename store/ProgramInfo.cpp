#include "ProgramInfo.h"

void RegisterProgramInfo() {}
int NormaliseVersion(std::string_view) { return 0; }
std::string ReadMailAddress() { return {}; }
std::string ReadHomepageAddress() { return {}; }
std::string ReadProgramName() { return {}; }
std::string ReadProgramVersion() { return {}; }
std::string ReadProgramDate() { return {}; }
std::string ReadMakerName() { return {}; }
std::string ReadMakerAddress() { return {}; }
std::string ReadMakerPostCode() { return {}; }
std::string ReadMakerTown() { return {}; }
std::string ReadMakerTelephone() { return {}; }
std::string ReadMakerLogo() { return {}; }
