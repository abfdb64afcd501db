/*
 * Commits or discards a QSaveFile after flushing it, so a failed last write never replaces the
 * target.
 */
#include "platform/internal/save_file_commit.h"

namespace tessel {

bool CommitSaveFile(QSaveFile& file, bool keep) {
  if (keep && (!file.flush() || file.error() != QFileDevice::NoError)) keep = false;
  if (!keep) {
    file.cancelWriting();
    file.commit();  // removes the temporary file
    return false;
  }
  return file.commit();
}

}  // namespace tessel
