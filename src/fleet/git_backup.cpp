/*
 * Keeps units' backups as files in a git working tree and commits them through libgit2.
 * BackupRepositoryProblem is the check to make beforehand: it changes nothing and returns the
 * reason for a refusal as text. PlaceUnitBackup then writes one unit's folder, passing the base
 * through WithoutPasswords, and CommitBackups stages the named units' paths and makes one commit
 * of them. Placing does not stage or commit, so several units can be placed before a single
 * commit. Failures while placing or committing are thrown as StorageError.
 */
#include "git_backup.h"

#include <git2.h>

#include <memory>

#include "fleet_state.h"
#include "i18n/tr.h"
#include "inventory.h"
#include "model/compare.h"
#include "platform/path_text.h"
#include "storage/file_io.h"

namespace zr {

namespace fs = std::filesystem;

namespace {

// libgit2's objects, freed with their own functions.
template <typename T, void (*Free)(T*)>
struct Owned {
  // Handed by address to the libgit2 call that fills it; while it is null the destructor frees
  // nothing, so a call that failed or was never made needs no cleanup.
  T* p = nullptr;
  ~Owned() {
    if (p) Free(p);
  }
};

// libgit2 counts its inits and shutdowns, so nested use is fine. Declare this before the Owned
// objects of a function: locals are destroyed in reverse order, and those must be freed before the
// shutdown.
struct Library {
  Library() { git_libgit2_init(); }
  ~Library() { git_libgit2_shutdown(); }
};

// Must be called right after the failing call, since a later libgit2 call may replace the thread's
// last error.
StorageError GitError(const fs::path& repository) {
  const git_error* error = git_error_last();
  return StorageError(Format(Tr("git-хранилище %1: %2"), {repository.string(), error ? error->message : "?"}));
}

void Check(int result, const fs::path& repository) {
  if (result < 0) throw GitError(repository);
}

void Open(git_repository** repo, const fs::path& repository) {
  if (git_repository_open(repo, TextOf(repository).c_str()) == 0) return;
  // The error code is not looked at: if the folder could not be made, the init below fails and
  // Check reports it.
  std::error_code ec;
  fs::create_directories(repository, ec);
  Check(git_repository_init(repo, TextOf(repository).c_str(), 0), repository);
}

}  // namespace

std::string WithoutPasswords(const std::string& baseBytes) {
  std::string out;
  out.reserve(baseBytes.size());
  size_t at = 0;
  while (at < baseBytes.size()) {
    size_t end = baseBytes.find('\n', at);
    // `end` is just past the line feed, so a line carries its own line end and ordinary lines are
    // copied byte for byte.
    end = end == std::string::npos ? baseBytes.size() : end + 1;
    std::string_view line(baseBytes.data() + at, end - at);
    const size_t equals = line.find('=');
    if (equals != std::string_view::npos && IsSecretKey(line.substr(0, equals))) {
      out.append(line.substr(0, equals + 1));
      // The line end is kept as it was: for a secret key K, "K=abc\r\n" becomes "K=\r\n". A last
      // line without one gets "\n".
      out.append(line.ends_with("\r\n") ? "\r\n" : "\n");
    } else {
      out.append(line);
    }
    at = end;
  }
  return out;
}

void PlaceUnitBackup(const fs::path& repository, const std::string& unit, const std::string& baseBytes,
                     const fs::path& messageFolder) {
  Library library;
  Owned<git_repository, git_repository_free> repo;
  Open(&repo.p, repository);
  const fs::path folder = repository / PathOf(unit);
  const fs::path messages = folder / "messages";
  std::error_code ec;
  fs::remove_all(messages, ec);
  // Also makes the unit's own folder, which the base file written below needs.
  fs::create_directories(messages, ec);
  if (ec) throw StorageError(Tr("Невозможно создать папку: ") + messages.string() + " (" + ec.message() + ")");
  WriteFileAtomically(folder / PathOf(unit + ".zrc"), WithoutPasswords(baseBytes));
  // A backup without a message folder leaves `messages` empty, and the next commit then drops the
  // unit's earlier messages.
  if (fs::is_directory(messageFolder, ec)) {
    fs::copy(messageFolder, messages, fs::copy_options::recursive, ec);
    if (ec) throw StorageError(Tr("Не удалось записать файл: ") + messages.string() + " (" + ec.message() + ")");
  }
}

std::string BackupRepositoryProblem(const fs::path& repository, const Inventory& inventory) {
  std::error_code ec;
  if (fs::exists(repository, ec)) {
    Library library;
    Owned<git_repository, git_repository_free> repo;
    if (git_repository_open(&repo.p, TextOf(repository).c_str()) != 0) {
      // An empty folder becomes the repository; one with files of its own is someone's.
      if (!fs::is_directory(repository, ec) || !fs::is_empty(repository, ec)) {
        return Format(Tr("%1 — не git-хранилище (и не пустая папка): снимки в него не кладутся"), {repository.string()});
      }
    } else if (git_repository_is_bare(repo.p)) {
      return Format(Tr("%1 — голое git-хранилище: снимкам нужна рабочая папка (клонируйте его и укажите клон)"),
                    {repository.string()});
    }
  }
  // A repository is shared and pushed: nothing of it may hold a password.
  const auto where = [&](const fs::path& path) { return fs::weakly_canonical(fs::absolute(path), ec); };
  std::vector<fs::path> secrets = {inventory.file(), FleetState::FileFor(inventory.file())};
  for (const FleetUnit& unit : inventory.units()) {
    const fs::path base = where(inventory.BasePath(unit));
    // A base that is the very file PlaceUnitBackup writes is let through, as that copy has its
    // passwords emptied.
    if (base != where(repository / PathOf(unit.name) / PathOf(unit.name + ".zrc"))) secrets.push_back(base);
    const PasswordRef password = inventory.PasswordOf(unit);
    if (password.kind == PasswordRef::Kind::File) secrets.push_back(PathOf(password.value));
  }
  const fs::path root = where(repository);
  for (const fs::path& secret : secrets) {
    const fs::path file = where(secret);
    // With the root /srv/git, /srv/git/a/key gives "a/key" and is refused, while /srv/key gives
    // "../key" and passes. An empty result means the two share no root, such as different drives.
    const fs::path inside = file.lexically_relative(root);
    if (!inside.empty() && *inside.begin() != "..") {
      return Format(Tr("в git-хранилище %1 лежит %2, в котором есть пароли: перенесите его или выберите другое хранилище"),
                    {repository.string(), file.string()});
    }
  }
  return "";
}

std::string CommitBackups(const fs::path& repository, const std::vector<std::string>& units, const std::string& message) {
  Library library;
  Owned<git_repository, git_repository_free> repo;
  Open(&repo.p, repository);
  Owned<git_index, git_index_free> index;
  Check(git_repository_index(&index.p, repo.p), repository);
  // Only what the backups wrote: a unit's base and its messages.
  std::vector<std::string> paths;
  for (const std::string& unit : units) {
    paths.push_back(unit + "/" + unit + ".zrc");
    paths.push_back(unit + "/messages");
  }
  std::vector<char*> pointers;
  // Taken once `paths` is complete: a later push_back could move the strings and leave these
  // pointers dangling.
  for (std::string& path : paths) pointers.push_back(path.data());
  const git_strarray spec{pointers.data(), pointers.size()};
  // An empty list would match the whole working tree, so with no units nothing is staged.
  if (!paths.empty()) {
    Check(git_index_add_all(index.p, &spec, GIT_INDEX_ADD_DEFAULT, nullptr, nullptr), repository);
    Check(git_index_update_all(index.p, &spec, nullptr, nullptr), repository);  // files gone from the tree
  }
  // Saves the index to disk as well; otherwise git would compare the new commit with the old index
  // and show the backup as staged changes.
  Check(git_index_write(index.p), repository);
  git_oid treeId;
  Check(git_index_write_tree(&treeId, index.p), repository);
  Owned<git_tree, git_tree_free> tree;
  Check(git_tree_lookup(&tree.p, repo.p, &treeId), repository);

  Owned<git_commit, git_commit_free> parent;
  git_oid parentId;
  // Fails in a repository without commits; the parent then stays null and the commit below becomes
  // the first one.
  if (git_reference_name_to_id(&parentId, repo.p, "HEAD") == 0) {
    Check(git_commit_lookup(&parent.p, repo.p, &parentId), repository);
    if (git_oid_equal(git_commit_tree_id(parent.p), &treeId)) return "";
  }
  Owned<git_signature, git_signature_free> author;
  // Without a configured name the backup still has an author: this program.
  if (git_signature_default(&author.p, repo.p) < 0) {
    Check(git_signature_now(&author.p, "ZRConfig", "zrconfig@localhost"), repository);
  }
  git_oid commitId;
  const git_commit* parents[] = {parent.p};
  Check(git_commit_create(&commitId, repo.p, "HEAD", author.p, author.p, nullptr, message.c_str(), tree.p,
                          parent.p ? 1 : 0, parents),
        repository);
  // libgit2 returns a shared buffer here; the conversion to std::string copies it before another
  // call can overwrite it.
  return git_oid_tostr_s(&commitId);
}

}  // namespace zr
