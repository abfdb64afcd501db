// The folders an end keeps its pictures and notes in are made one by one, and where
// one cannot be, the end says why as the system words it: the folder that was not
// there and could not be made, not the one inside it that was asked for.

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/runtime/changes_kept_at_the_end.h"
#include "platform/runtime/data_folders.h"
#include "support/child_process.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

// Nobody's user and group: a folder's mode binds them, as it binds no root.
constexpr uid_t kNobody = 65534;

// Runs body in a child as no one in particular, when the tests run as root.
std::string AsNobody(const std::function<std::string()>& body) {
  return testing::RunInChild([&] {
    if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                           setresuid(kNobody, kNobody, kNobody) != 0))
      return std::string("could not become nobody: ") + std::strerror(errno);
    return body();
  });
}

TEST(DataFolders, AFolderThatCannotBeMadeSaysWhy) {
  struct Case {
    const char* what;
    const char* data;  // the user's data folder, inside the test's folder
    int error;         // 0: the folder is made
  };
  const Case cases[] = {
      {"a parent that cannot be written", "locked/data", EACCES},
      {"a parent that cannot be looked into", "closed/data", EACCES},
      {"a file where a folder goes", "file/data", ENOTDIR},
      {"folders missing several levels down", "open/a/b/c", 0},
      {"the folder there already", "open", 0},
  };
  for (const Case& each : cases) {
    const testing::TempFolder base;
    // Within reach of nobody, who must go through it.
    std::filesystem::permissions(base.Path(), std::filesystem::perms(0755));
    for (const auto& [name, mode] : {std::pair{"locked", 0555}, {"closed", 0}, {"open", 0777}}) {
      ASSERT_EQ(mkdir((base / name).c_str(), 0700), 0);
      std::filesystem::permissions(base / name, std::filesystem::perms(mode));
    }
    base.WriteFile("file", "a file");
    const std::string data = base / each.data;
    const std::string report = AsNobody([&] {
      if (access(base.Path().c_str(), X_OK) != 0) return std::string("the test's folder is out of reach");
      setenv("XDG_DATA_HOME", data.c_str(), 1);
      int error = -1;
      const std::string folder = FolderForTheChanges(error);
      std::string said;
      if (error != each.error)
        said += std::string("said \"") + std::strerror(error) + "\", not \"" + std::strerror(each.error) + "\"; ";
      if (folder.empty() != (each.error != 0)) said += "gave \"" + folder + "\"; ";
      if (!folder.empty() && !std::filesystem::is_directory(folder)) said += "made no folder; ";
      if (!folder.empty() && folder != DataFolderPath("Recovered")) said += "made " + folder + "; ";
      return said;
    });
    // Open again for the test's folder to go, whoever runs the tests.
    std::filesystem::permissions(base / "closed", std::filesystem::perms(0700));
    EXPECT_EQ(report, "") << each.what;
  }
}

}  // namespace
}  // namespace tessel
