#pragma once
// Inside platform/ only: the one way a file written through a temporary file takes
// its target's place.

#include <QSaveFile>

namespace tessel {

// Flushes the device's own buffer and checks it before the temporary file replaces
// the target: the last buffered bytes may fail to reach the disk (a full device, a
// file-size limit) after every write call succeeded, and committing then would put
// a cut file in place of the old one. With keep false, or on any failure, the
// temporary file is removed and the target stays as it was. True when the target
// now holds everything written.
bool CommitSaveFile(QSaveFile& file, bool keep = true);

}  // namespace tessel
