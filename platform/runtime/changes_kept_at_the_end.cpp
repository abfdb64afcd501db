#include "platform/runtime/changes_kept_at_the_end.h"

#include <sys/stat.h>

#include <cerrno>
#include <utility>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

namespace tessel {
namespace {

KeepChanges& Keep() {
  static KeepChanges keep;
  return keep;
}

}  // namespace

void KeepChangesAtTheEnd(KeepChanges keep) { Keep() = std::move(keep); }

const KeepChanges& KeptChanges() { return Keep(); }

std::string FolderForTheChanges(int& error) {
  error = 0;
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  if (data.isEmpty()) return {};
  const QString folder = data + QStringLiteral("/Recovered");
  if (!QDir().mkpath(folder)) {
    // Qt does not say why: the folder is asked for once more, as the system words it.
    const QByteArray path = QFile::encodeName(folder);
    if (mkdir(path.constData(), 0700) != 0) {
      error = errno == EEXIST ? ENOTDIR : errno;
      return {};
    }
  }
  return folder.toStdString();
}

std::string ChangesStamp() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss")).toStdString();
}

}  // namespace tessel
