#include "file_io.h"
#include "file_io_system.h"
#include "i18n/tr.h"
#include "platform/path_text.h"

#include <chrono>

namespace zr {

std::string RegularFileProblem(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (!std::filesystem::exists(status)) return Tr("Файл не найден: ") + TextOf(path);
  if (!std::filesystem::is_regular_file(status)) return TextOf(path) + Tr(": не обычный файл");
  return "";
}

namespace {

// Where a save really goes: through symbolic links to the file they name, so that the
// link stays a link and the file it names gets the new content.
std::filesystem::path Resolve(const std::filesystem::path& path) {
  std::filesystem::path target = path;
  std::error_code ec;
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, ec); ++hops) {
    const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
    if (ec) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// Temporary files of this naming that an interrupted save left beside `target`: gone at
// the next save. Only ones older than a minute, so that a save running now is spared.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string prefix = "." + TextOf(target.filename()) + ".";
  const auto now = std::filesystem::file_time_type::clock::now();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = TextOf(entry.path().filename());
    if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
    std::error_code ignored;
    const auto written = entry.last_write_time(ignored);
    if (!ignored && now - written > std::chrono::minutes(1)) std::filesystem::remove(entry.path(), ignored);
  }
}

}  // namespace

AtomicFile::AtomicFile(const std::filesystem::path& path) : target_(Resolve(path)) {
  if (file_system::ReadOnly(target_)) throw StorageError(Tr("Файл только для чтения: ") + TextOf(path));
  file_ = file_system::CreateTemporary(target_, temp_);
  if (!file_) throw file_system::WriteError(target_);
}

AtomicFile::~AtomicFile() {
  if (file_) {
    std::fclose(file_);
    file_system::RemoveFile(temp_);
  }
}

void AtomicFile::Commit() {
  std::FILE* file = file_;
  file_ = nullptr;
  if (!file_system::ReplaceWithTemporary(file, temp_, target_)) {
    const StorageError error = file_system::WriteError(target_);
    file_system::RemoveFile(temp_);
    throw error;
  }
  RemoveStaleTemporaries(target_);
}

void WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes) {
  AtomicFile out(path);
  if (std::fwrite(bytes.data(), 1, bytes.size(), out.file()) != bytes.size()) throw file_system::WriteError(path);
  out.Commit();
}

namespace file_system {

StorageError WriteError(const std::filesystem::path& path) {
  return StorageError(Tr("Не удалось записать файл: ") + Describe(path));
}

}  // namespace file_system

}  // namespace zr
