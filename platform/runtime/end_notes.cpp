#include "platform/runtime/end_notes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/data_folders.h"
#include "platform/runtime/descriptor.h"

namespace tessel {
namespace {

constexpr char kNotesFolderName[] = "Ended short of memory";

// The words for each cause on a note's first line, a signal's number after its word;
// a note without one is of memory.
constexpr char kShortOfMemoryWord[] = "memory";
constexpr char kDisplayLostWord[] = "display";
constexpr char kSignalWord[] = "signal";

// A hidden note older than this was left by a writer that died while writing it.
constexpr time_t kOldestWriting = 60 * 60;

// The notes' folder, open from PrepareEndNotes on.
Descriptor& TheNotesFolder() {
  static Descriptor folder;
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

// The cause as the note's first line ends: its word, and a signal's number after it.
bool AppendCause(char* text, std::size_t size, std::size_t& length, EndCause cause, int signal) {
  char number[24];
  switch (cause) {
    case EndCause::DisplayLost:
      return Append(text, size, length, kDisplayLostWord);
    case EndCause::Signal:
      return Append(text, size, length, kSignalWord) && Append(text, size, length, " ") &&
             Append(text, size, length, Decimal(signal, number));
    case EndCause::ShortOfMemory:
      break;
  }
  return Append(text, size, length, kShortOfMemoryWord);
}

// The note's text: the counts and the cause on the first line, the folder after them,
// whatever it holds. False when it does not fit the longest note.
bool NoteText(EndCause cause, const char* folder, int written, int changed, int signal,
              char (&text)[kLongestEndNote + 1], std::size_t& length) {
  char number[24];
  length = 0;
  text[0] = '\0';
  return Append(text, sizeof text, length, Decimal(written, number)) && Append(text, sizeof text, length, " ") &&
         Append(text, sizeof text, length, Decimal(changed, number)) && Append(text, sizeof text, length, " ") &&
         AppendCause(text, sizeof text, length, cause, signal) && Append(text, sizeof text, length, "\n") &&
         Append(text, sizeof text, length, folder != nullptr ? folder : "");
}

// The cause a note's first line ends with (after its counts and a space).
void ReadCause(std::string_view words, EarlierEnd& end) {
  if (words == kDisplayLostWord) {
    end.cause = EndCause::DisplayLost;
  } else if (words.starts_with(kSignalWord)) {
    const std::string_view number = words.substr(sizeof kSignalWord - 1);
    if (number.size() < 2 || number.front() != ' ') return;
    int signal = 0;
    auto [after, error] = std::from_chars(number.data() + 1, number.data() + number.size(), signal);
    if (error != std::errc() || after != number.data() + number.size()) return;
    end.cause = EndCause::Signal;
    end.signal = signal;
  }
}

// The end a note's text tells of; nothing when its counts are not there.
std::optional<EarlierEnd> ReadNote(std::string_view text) {
  const std::size_t lineEnd = std::min(text.find('\n'), text.size());
  const char* const end = text.data() + lineEnd;
  EarlierEnd told;
  auto [afterWritten, writtenError] = std::from_chars(text.data(), end, told.written);
  if (writtenError != std::errc() || afterWritten == end || *afterWritten != ' ') return std::nullopt;
  auto [afterChanged, changedError] = std::from_chars(afterWritten + 1, end, told.changed);
  if (changedError != std::errc()) return std::nullopt;
  if (afterChanged != end && *afterChanged == ' ') ReadCause(std::string_view(afterChanged + 1, end), told);
  if (lineEnd < text.size()) told.folder = text.substr(lineEnd + 1);
  return told;
}

// The name of a note: the second and the process, in decimal, and a "." before them
// while it is written.
struct NoteName {
  unsigned long long second = 0;
  unsigned long long process = 0;
  bool hidden = false;
  std::string name;
};

// A number in decimal as the writer writes it, up to a mark; the rest in name.
bool ReadNumber(std::string_view& name, char mark, unsigned long long& number) {
  const std::size_t digits = std::min(name.find(mark), name.size());
  if (digits == 0 || (digits > 1 && name.front() == '0')) return false;
  auto [after, error] = std::from_chars(name.data(), name.data() + digits, number);
  if (error != std::errc() || after != name.data() + digits) return false;
  name.remove_prefix(digits);
  return true;
}

// The note name is, if it is one.
std::optional<NoteName> NoteNameOf(std::string_view name) {
  NoteName note;
  note.name = name;
  note.hidden = name.starts_with('.');
  if (note.hidden) name.remove_prefix(1);
  if (!ReadNumber(name, '-', note.second) || !name.starts_with('-')) return std::nullopt;
  name.remove_prefix(1);
  if (!ReadNumber(name, '\0', note.process) || !name.empty()) return std::nullopt;
  return note;
}

// Older: of an earlier second, or of the same from a process of a lower number.
bool Older(const NoteName& one, const NoteName& other) {
  return std::pair(one.second, one.process) < std::pair(other.second, other.process);
}

// The text of the note name in the notes' folder, when it is a plain file no longer
// than the longest note; read no further than that.
std::optional<std::string> NoteFile(int notes, const char* name) {
  // Nothing but a plain file is opened to the end: a pipe left there must not wait.
  const Descriptor file(openat(notes, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (!file) return std::nullopt;
  struct stat seen {};
  if (fstat(file.Get(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_size > off_t(kLongestEndNote))
    return std::nullopt;
  // One more than a note holds, to see a file that grew since.
  std::string read(kLongestEndNote + 1, '\0');
  std::size_t length = 0;
  while (length < read.size()) {
    const ssize_t got = ::read(file.Get(), read.data() + length, read.size() - length);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    length += std::size_t(got);
  }
  if (length > kLongestEndNote) return std::nullopt;
  read.resize(length);
  return read;
}

// A hidden note from a writer that died while writing it, long enough ago.
bool LeftHalfWritten(int notes, const char* name) {
  struct stat seen {};
  if (fstatat(notes, name, &seen, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return seen.st_mtime < time(nullptr) - kOldestWriting;
}

struct CloseListing {
  void operator()(DIR* listing) const { closedir(listing); }
};

}  // namespace

void PrepareEndNotes() {
  int error = 0;
  TheNotesFolder() = OpenDataFolder(kNotesFolderName, true, error);
}

void LeaveEndNote(EndCause cause, const char* folder, int written, int changed, int signal) {
  const int notes = TheNotesFolder().Get();
  if (notes < 0) return;
  // Named by the second and the process: two programs ending at once never have both
  // alike. Hidden while it is written.
  char name[64];
  std::size_t nameLength = 0;
  char number[24];
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  name[0] = '\0';
  char hidden[sizeof name + 1];
  std::size_t hiddenLength = 0;
  if (!Append(name, sizeof name, nameLength, Decimal(now.tv_sec, number)) ||
      !Append(name, sizeof name, nameLength, "-") ||
      !Append(name, sizeof name, nameLength, Decimal(getpid(), number)) ||
      !Append(hidden, sizeof hidden, hiddenLength, ".") || !Append(hidden, sizeof hidden, hiddenLength, name))
    return;
  char text[kLongestEndNote + 1];
  std::size_t textLength = 0;
  if (!NoteText(cause, folder, written, changed, signal, text, textLength)) return;
  // Through the folder opened before: should its name lead elsewhere since, the note
  // still goes where the notes are.
  const int file = openat(notes, hidden, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (file < 0) return;
  const bool wrote = WriteAll(file, text, textLength) && fsync(file) == 0;
  const bool whole = close(file) == 0 && wrote;
  if (!whole || renameat(notes, hidden, notes, name) != 0) {
    unlinkat(notes, hidden, 0);
    return;
  }
  // The new name itself on the disk.
  fsync(notes);
}

EarlierEnds TakeEarlierEnds() {
  int error = 0;
  Descriptor folder = OpenDataFolder(kNotesFolderName, false, error);
  if (!folder) return {};
  const std::unique_ptr<DIR, CloseListing> listing(fdopendir(folder.Get()));
  if (!listing) return {};
  // The listing's own now.
  const int notes = folder.Release();
  // The newest notes written to the end, the oldest of them first in the heap; older
  // ones go unread.
  std::vector<NoteName> newest;
  const auto newer = [](const NoteName& one, const NoteName& other) { return Older(other, one); };
  while (const dirent* entry = readdir(listing.get())) {
    std::optional<NoteName> note = NoteNameOf(entry->d_name);
    // What has no note's name is none of the program's.
    if (!note) continue;
    if (note->hidden) {
      // Still being written, unless its writer died at it.
      if (LeftHalfWritten(notes, entry->d_name)) unlinkat(notes, entry->d_name, 0);
      continue;
    }
    newest.push_back(std::move(*note));
    std::push_heap(newest.begin(), newest.end(), newer);
    if (newest.size() > kMostEndsTold) {
      std::pop_heap(newest.begin(), newest.end(), newer);
      unlinkat(notes, newest.back().name.c_str(), 0);
      newest.pop_back();
    }
  }
  std::sort(newest.begin(), newest.end(), Older);
  EarlierEnds ends;
  for (const NoteName& note : newest) {
    const std::optional<std::string> text = NoteFile(notes, note.name.c_str());
    if (std::optional<EarlierEnd> end = text ? ReadNote(*text) : std::nullopt) ends.push_back(std::move(*end));
    unlinkat(notes, note.name.c_str(), 0);
  }
  return ends;
}

std::string SignalName(int signal) {
  if (signal == 0) return {};
  const char* const name = sigabbrev_np(signal);
  return name != nullptr ? std::string("SIG") + name : "signal " + std::to_string(signal);
}

}  // namespace tessel
