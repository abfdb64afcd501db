// The folders an end keeps its pictures and notes in are made one by one, and where
// one cannot be, the end says why as the system words it: the folder that was not
// there and could not be made, not the one inside it that was asked for. The folders
// above the program's own are followed through links; the program's own never is.

#include <gtest/gtest.h>

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/runtime/changes_kept_at_the_end.h"
#include "platform/runtime/data_folders.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

// Nobody's user and group: a folder's mode binds them, as it binds no root.
constexpr uid_t kNobody = 65534;

// What a child says when the system would not give it a file system of its own.
constexpr char kNoMount[] = "no mount of its own";

// In a child: becomes no one in particular, when the tests run as root; empty when
// done.
std::string BecomeNobody() {
  if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                         setresuid(kNobody, kNobody, kNobody) != 0))
    return std::string("could not become nobody: ") + std::strerror(errno);
  return {};
}

// In a child: an empty file system that cannot be written at folder, seen by this
// child alone; empty when done.
std::string MountReadOnly(const std::string& folder) {
  if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tessel-test", folder.c_str(), "tmpfs", MS_RDONLY, nullptr) != 0)
    return kNoMount;
  return {};
}

// What stands in the program's own folder's place before it is asked for.
enum class InItsPlace { Nothing, AFile, ALinkToAFolder };

TEST(DataFolders, AFolderThatCannotBeMadeSaysWhy) {
  struct Case {
    const char* what;
    std::string data;  // the user's data folder, inside the test's folder
    int error;         // 0: the folder is made
    InItsPlace inItsPlace = InItsPlace::Nothing;
  };
  const Case cases[] = {
      {"a parent that cannot be written", "locked/data", EACCES},
      {"a parent that cannot be looked into", "closed/data", EACCES},
      {"a file where a folder goes", "file/data", ENOTDIR},
      {"a name too long", "open/" + std::string(NAME_MAX + 1, 'n') + "/data", ENAMETOOLONG},
      {"a file system that cannot be written", "readonly/data", EROFS},
      {"a file in the program's own folder's place", "open", ENOTDIR, InItsPlace::AFile},
      {"a link in the program's own folder's place", "open", ELOOP, InItsPlace::ALinkToAFolder},
      {"the user's data folder a link", "link/data", 0},
      {"folders missing several levels down", "open/a/b/c", 0},
      {"the folder there already", "open", 0},
  };
  for (const Case& each : cases) {
    const testing::TempFolder base;
    // Within reach of nobody, who must go through it.
    std::filesystem::permissions(base.Path(), std::filesystem::perms(0755));
    for (const auto& [name, mode] :
         {std::pair{"locked", 0555}, {"closed", 0}, {"open", 0777}, {"readonly", 0777}, {"users", 0777}}) {
      ASSERT_EQ(mkdir((base / name).c_str(), 0700), 0);
      std::filesystem::permissions(base / name, std::filesystem::perms(mode));
    }
    base.WriteFile("file", "a file");
    std::filesystem::create_directory_symlink(base / "open", base / "link");
    const std::string data = base / each.data;
    const std::string report = testing::RunInChild([&] {
      if (each.error == EROFS)
        if (std::string mounted = MountReadOnly(base / "readonly"); !mounted.empty()) return mounted;
      if (std::string nobody = BecomeNobody(); !nobody.empty()) return nobody;
      if (access(base.Path().c_str(), X_OK) != 0) return std::string("the test's folder is out of reach");
      setenv("XDG_DATA_HOME", data.c_str(), 1);
      const std::filesystem::path own = DataFolderPath("Recovered");
      if (each.inItsPlace != InItsPlace::Nothing) {
        std::filesystem::create_directories(own.parent_path());
        if (each.inItsPlace == InItsPlace::AFile)
          std::ofstream(own) << "the user's";
        else
          std::filesystem::create_directory_symlink(base / "users", own);
      }
      int error = -1;
      const std::string folder = FolderForTheChanges(error);
      std::string said;
      if (error != each.error)
        said += std::string("said \"") + std::strerror(error) + "\", not \"" + std::strerror(each.error) + "\"; ";
      if (folder.empty() != (each.error != 0)) said += "gave \"" + folder + "\"; ";
      if (!folder.empty() && !std::filesystem::is_directory(folder)) said += "made no folder; ";
      if (!folder.empty() && folder != own) said += "made " + folder + "; ";
      if (!std::filesystem::is_empty(base / "users")) said += "made something in the user's folder; ";
      return said;
    });
    // Open again for the test's folder to go, whoever runs the tests.
    std::filesystem::permissions(base / "closed", std::filesystem::perms(0700));
    if (report == kNoMount) {
      std::cout << "[   SKIP   ] " << each.what << ": the system gives no file system that cannot be written\n";
      continue;
    }
    EXPECT_EQ(report, "") << each.what;
  }
}

}  // namespace
}  // namespace tessel
