#include "platform/runtime/changes_kept_at_the_end.h"

#include <utility>

#include <QDateTime>
#include <QString>

#include "platform/runtime/data_folders.h"

namespace tessel {
namespace {

constexpr char kRecovered[] = "Recovered";

KeepChanges& Keep() {
  static KeepChanges keep;
  return keep;
}

}  // namespace

void KeepChangesAtTheEnd(KeepChanges keep) { Keep() = std::move(keep); }

const KeepChanges& KeptChanges() { return Keep(); }

std::string FolderForTheChanges(int& error) {
  error = 0;
  const std::string folder = DataFolderPath(kRecovered);
  if (folder.empty()) return {};
  // Made and looked at without following a link in its place; written by its path.
  return OpenDataFolder(kRecovered, true, error) ? folder : std::string();
}

std::string ChangesStamp() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")).toStdString();
}

}  // namespace tessel
