#include "platform/runtime/end_notes.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QString>

namespace tessel {
namespace {

// The notes' folder, with its "/" at the end; empty until prepared.
struct NotesFolder {
  char path[4096] = {};
};

NotesFolder& TheNotesFolder() {
  static NotesFolder folder;
  return folder;
}

QString NotesPath() {
  const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return data.isEmpty() ? QString() : data + QStringLiteral("/Ended short of memory");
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

}  // namespace

void PrepareEndNotes() {
  const QString path = NotesPath();
  if (path.isEmpty() || !QDir().mkpath(path)) return;
  const QByteArray encoded = QFile::encodeName(path) + '/';
  NotesFolder& folder = TheNotesFolder();
  if (std::size_t(encoded.size()) >= sizeof folder.path) return;
  std::memcpy(folder.path, encoded.constData(), encoded.size() + 1);
}

void LeaveEndNote(EndCause cause, const char* folder, int written, int changed) {
  const NotesFolder& notes = TheNotesFolder();
  if (notes.path[0] == '\0') return;
  // Named by the process and the moment: two programs never have both alike.
  char path[sizeof notes.path + 64];
  std::size_t length = 0;
  char number[24];
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (!Append(path, sizeof path, length, notes.path) ||
      !Append(path, sizeof path, length, Decimal(now.tv_sec, number)) || !Append(path, sizeof path, length, "-") ||
      !Append(path, sizeof path, length, Decimal(getpid(), number)))
    return;
  const int file = open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (file < 0) return;
  // The counts on the first line, the folder after them, whatever it holds.
  char text[sizeof notes.path + 64];
  std::size_t textLength = 0;
  text[0] = '\0';
  const bool fits = Append(text, sizeof text, textLength, Decimal(written, number)) &&
                    Append(text, sizeof text, textLength, " ") &&
                    Append(text, sizeof text, textLength, Decimal(changed, number)) &&
                    Append(text, sizeof text, textLength, cause == EndCause::DisplayLost ? " display\n" : "\n") &&
                    Append(text, sizeof text, textLength, folder != nullptr ? folder : "");
  const bool whole = fits && write(file, text, textLength) == ssize_t(textLength) && fsync(file) == 0;
  close(file);
  if (!whole) unlink(path);
}

std::optional<EarlierEnds> TakeEarlierEnds() {
  const QString path = NotesPath();
  if (path.isEmpty()) return std::nullopt;
  QDir notes(path);
  // Oldest first: the moment leads each name.
  const QStringList names = notes.entryList(QDir::Files | QDir::Hidden, QDir::Name);
  std::optional<EarlierEnds> ends;
  for (const QString& name : names) {
    const QString file = notes.filePath(name);
    std::ifstream in(QFile::encodeName(file).toStdString());
    int written = 0, changed = 0;
    std::string rest;
    if (in >> written >> changed) {
      std::string cause;
      if (in.peek() == ' ') in >> cause;
      in.ignore(1);
      rest.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      EarlierEnds& all = ends ? *ends : ends.emplace();
      all.written += std::max(written, 0);
      all.changed = all.changed < 0 || changed < 0 ? -1 : all.changed + changed;
      if (!rest.empty()) all.folder = rest;
      all.cause = cause == "display" ? EndCause::DisplayLost : EndCause::ShortOfMemory;
    }
    QFile::remove(file);
  }
  return ends;
}

}  // namespace tessel
