// A message folder in memory: files by sub-folder and name, with their size on the unit
// (nullopt: the converter refuses the file).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/consistency.h"

namespace zr {

class FakeFolder : public MessageFolderView {
 public:
  std::vector<File> Files() const override {
    std::vector<File> files;
    for (const auto& [key, bytes] : files_) files.push_back({key.first, key.second});
    return files;
  }
  std::optional<uint64_t> UnitBytes(const File& file) const override {
    const auto it = files_.find({file.folder, file.name});
    return it == files_.end() ? std::nullopt : it->second;
  }
  void Add(const std::string& folder, const std::string& name, std::optional<uint64_t> bytes = 4000) {
    files_[{folder, name}] = bytes;
  }

 private:
  std::map<std::pair<std::string, std::string>, std::optional<uint64_t>> files_;
};

}  // namespace zr
