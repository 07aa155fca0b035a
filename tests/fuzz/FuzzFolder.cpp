#include "FuzzFolder.h"

#include <unistd.h>

#include <fstream>
#include <string>

namespace gibbetry::fuzz {

namespace {

class ProcessFolder {
 public:
  ProcessFolder()
      : path_(std::filesystem::temp_directory_path() / ("gibbetry-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ProcessFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ProcessFolder(const ProcessFolder&) = delete;
  ProcessFolder& operator=(const ProcessFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

const std::filesystem::path& FuzzFolder() {
  static const ProcessFolder folder;
  return folder.Path();
}

void PutFile(std::string_view name, std::string_view bytes) {
  std::ofstream out(FuzzFolder() / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace gibbetry::fuzz
