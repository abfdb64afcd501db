#include "platform/runtime/end_notes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include "platform/runtime/data_folders.h"

namespace tessel {
namespace {

constexpr char kNotesFolderName[] = "Ended short of memory";

// The words for each cause on a note's first line; a note without one is of memory.
constexpr char kShortOfMemoryWord[] = "memory";
constexpr char kDisplayLostWord[] = "display";

// A hidden note older than this was left by a writer that died while writing it.
constexpr time_t kOldestWriting = 60 * 60;

// The notes' folder, with its "/" at the end; empty until prepared.
struct NotesFolder {
  char path[4096] = {};
};

NotesFolder& TheNotesFolder() {
  static NotesFolder folder;
  return folder;
}

// Appends text to a buffer of the stack; false when it does not fit.
bool Append(char* buffer, std::size_t size, std::size_t& length, const char* text) {
  const std::size_t more = std::strlen(text);
  if (length + more >= size) return false;
  std::memcpy(buffer + length, text, more);
  length += more;
  buffer[length] = '\0';
  return true;
}

// A number in decimal, into a buffer of the stack.
const char* Decimal(long long number, char (&text)[24]) {
  char* at = text + sizeof text - 1;
  *at = '\0';
  const bool negative = number < 0;
  unsigned long long left = negative ? 0ULL - static_cast<unsigned long long>(number) : number;
  do {
    *--at = char('0' + left % 10);
    left /= 10;
  } while (left != 0);
  if (negative) *--at = '-';
  return at;
}

// Writes all of text, through interruptions; false when any of it could not be.
bool WriteAll(int file, const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t wrote = write(file, text, length);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    text += wrote;
    length -= std::size_t(wrote);
  }
  return true;
}

// The note's text: the counts and the cause on the first line, the folder after them,
// whatever it holds. False when it does not fit the longest note.
bool NoteText(EndCause cause, const char* folder, int written, int changed, char (&text)[kLongestEndNote + 1],
              std::size_t& length) {
  char number[24];
  length = 0;
  text[0] = '\0';
  return Append(text, sizeof text, length, Decimal(written, number)) && Append(text, sizeof text, length, " ") &&
         Append(text, sizeof text, length, Decimal(changed, number)) && Append(text, sizeof text, length, " ") &&
         Append(text, sizeof text, length, cause == EndCause::DisplayLost ? kDisplayLostWord : kShortOfMemoryWord) &&
         Append(text, sizeof text, length, "\n") && Append(text, sizeof text, length, folder != nullptr ? folder : "");
}

// What one note says.
struct Note {
  int written = 0;
  int changed = 0;
  EndCause cause = EndCause::ShortOfMemory;
  std::string_view folder;
};

// The note in text; nothing when its counts are not there.
std::optional<Note> ReadNote(std::string_view text) {
  const std::size_t lineEnd = std::min(text.find('\n'), text.size());
  const char* const end = text.data() + lineEnd;
  Note note;
  auto [afterWritten, writtenError] = std::from_chars(text.data(), end, note.written);
  if (writtenError != std::errc() || afterWritten == end || *afterWritten != ' ') return std::nullopt;
  auto [afterChanged, changedError] = std::from_chars(afterWritten + 1, end, note.changed);
  if (changedError != std::errc()) return std::nullopt;
  if (afterChanged != end && *afterChanged == ' ' && std::string_view(afterChanged + 1, end) == kDisplayLostWord)
    note.cause = EndCause::DisplayLost;
  if (lineEnd < text.size()) note.folder = text.substr(lineEnd + 1);
  return note;
}

// The text of the file at path, when it is a plain file no longer than the longest
// note; read no further than that.
std::optional<std::string> NoteFile(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  // Nothing but a plain file is opened to the end: a pipe left there must not wait.
  const int file = open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (file < 0) return std::nullopt;
  std::optional<std::string> text;
  struct stat seen {};
  if (fstat(file, &seen) == 0 && S_ISREG(seen.st_mode) && seen.st_size <= off_t(kLongestEndNote)) {
    // One more than a note holds, to see a file that grew since.
    std::string read(kLongestEndNote + 1, '\0');
    std::size_t length = 0;
    while (length < read.size()) {
      const ssize_t got = ::read(file, read.data() + length, read.size() - length);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      length += std::size_t(got);
    }
    if (length <= kLongestEndNote) text = read.substr(0, length);
  }
  close(file);
  return text;
}

// Counts of notes added, as many as an int holds at most, whatever a note says.
int Sum(int counted, int more) {
  return int(std::min<long long>(std::numeric_limits<int>::max(), (long long)counted + more));
}

// A hidden note from a writer that died while writing it, long enough ago.
bool LeftHalfWritten(const QString& path) {
  struct stat seen {};
  if (lstat(QFile::encodeName(path).constData(), &seen) != 0) return false;
  return seen.st_mtime < time(nullptr) - kOldestWriting;
}

}  // namespace

void PrepareEndNotes() {
  const std::string path = DataFolderPath(kNotesFolderName);
  if (path.empty() || MakeFolders(path) != 0) return;
  NotesFolder& folder = TheNotesFolder();
  if (path.size() + 1 >= sizeof folder.path) return;
  std::memcpy(folder.path, path.data(), path.size());
  folder.path[path.size()] = '/';
  folder.path[path.size() + 1] = '\0';
}

void LeaveEndNote(EndCause cause, const char* folder, int written, int changed, int /*signal*/) {
  const NotesFolder& notes = TheNotesFolder();
  if (notes.path[0] == '\0') return;
  // Named by the second and the process: two programs ending at once never have both
  // alike. Hidden while it is written.
  char name[64];
  std::size_t nameLength = 0;
  char number[24];
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  name[0] = '\0';
  char hidden[sizeof notes.path + sizeof name + 1];
  char path[sizeof notes.path + sizeof name];
  std::size_t hiddenLength = 0, pathLength = 0;
  if (!Append(name, sizeof name, nameLength, Decimal(now.tv_sec, number)) ||
      !Append(name, sizeof name, nameLength, "-") ||
      !Append(name, sizeof name, nameLength, Decimal(getpid(), number)) ||
      !Append(hidden, sizeof hidden, hiddenLength, notes.path) || !Append(hidden, sizeof hidden, hiddenLength, ".") ||
      !Append(hidden, sizeof hidden, hiddenLength, name) || !Append(path, sizeof path, pathLength, notes.path) ||
      !Append(path, sizeof path, pathLength, name))
    return;
  char text[kLongestEndNote + 1];
  std::size_t textLength = 0;
  if (!NoteText(cause, folder, written, changed, text, textLength)) return;
  const int file = open(hidden, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file < 0) return;
  const bool wrote = WriteAll(file, text, textLength) && fsync(file) == 0;
  const bool whole = close(file) == 0 && wrote;
  if (!whole || rename(hidden, path) != 0) {
    unlink(hidden);
    return;
  }
  // The new name itself on the disk.
  const int notesFolder = open(notes.path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (notesFolder < 0) return;
  fsync(notesFolder);
  close(notesFolder);
}

std::optional<EarlierEnds> TakeEarlierEnds() {
  const std::string path = DataFolderPath(kNotesFolderName);
  if (path.empty()) return std::nullopt;
  const QDir notes(QString::fromStdString(path));
  // Oldest first: the moment leads each name.
  const QStringList names = notes.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  std::optional<EarlierEnds> ends;
  for (const QString& name : names) {
    const QString file = notes.filePath(name);
    if (name.startsWith(QLatin1Char('.'))) {
      // Still being written, unless its writer died at it.
      if (LeftHalfWritten(file)) QFile::remove(file);
      continue;
    }
    const std::optional<std::string> text = NoteFile(file);
    const std::optional<Note> note = text ? ReadNote(*text) : std::nullopt;
    if (note) {
      EarlierEnds& all = ends ? *ends : ends.emplace();
      all.written = Sum(all.written, std::max(note->written, 0));
      all.changed = all.changed < 0 || note->changed < 0 ? -1 : Sum(all.changed, note->changed);
      all.cause = note->cause;
      if (!note->folder.empty()) all.folder = note->folder;
    }
    QFile::remove(file);
  }
  return ends;
}

}  // namespace tessel
