#pragma once

#include <concepts>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

// File names in the tests are UTF-8 on every system, as the run takes them.
inline std::filesystem::path PathOf(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string Utf8Of(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

// A fresh folder for one test, removed with everything in it afterwards.
class TTempFolder {
 public:
  TTempFolder() {
    std::random_device random;
    do {
      path_ = std::filesystem::temp_directory_path() / ("quillmask-test-" + std::to_string(random()));
    } while (!std::filesystem::create_directory(path_));
  }
  ~TTempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  std::string operator/(std::string_view name) const { return Utf8Of(path_ / PathOf(name)); }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void WriteFile(const std::string& name, std::string_view bytes) {
  std::ofstream(PathOf(name), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A path as it stands: on Windows it does not turn into a std::string by
// itself. Only an exact path takes this one, so a literal stays unambiguous.
template <class TPath>
  requires std::same_as<TPath, std::filesystem::path>
std::string ReadFile(const TPath& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadFile(const std::string& name) { return ReadFile(PathOf(name)); }
