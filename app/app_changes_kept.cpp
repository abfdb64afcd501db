// The open pictures with changes, written as the program ends for want of memory, and
// what the next start tells of them.

#include <cctype>
#include <cerrno>
#include <string>

#include "app/app.h"
#include "document/files/file_types.h"
#include "document/files/files_open_save.h"
#include "document/tessel_picture.h"
#include "platform/answers/modal.h"
#include "platform/files/folder_item.h"
#include "platform/runtime/changes_kept_at_the_end.h"
#include "platform/runtime/end_notes.h"

namespace tessel {
namespace {

// Of a picture's name, what a file name holds: no "/" (it would make a path), no
// leading "." (it would hide the file), and short enough for the moment and a number
// to follow within the file system's bound, cut between characters.
std::string FileNameOf(std::string name) {
  constexpr std::size_t kLongest = 100;
  for (char& c : name)
    if (c == '/' || c == '\0') c = '-';
  if (name.size() > kLongest) {
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  if (name.empty() || name.front() == '.') name.insert(0, "Untitled");
  return name;
}

// A file in folder made for this picture, named by the name and the moment, then a
// number where a file of that name is there already: made at once with the check, so
// that no other writer (another program ending in the same second) has it too.
// Empty when none could be made, with the system's error number in error.
std::shared_ptr<FolderItem> NewFile(const FolderItem& folder, const std::string& base, int& error) {
  constexpr int kMostTries = 1000;
  for (int n = 1; n <= kMostTries; ++n) {
    auto file =
        folder.Child(base + (n > 1 ? " " + std::to_string(n) : std::string()) + "." + FileTypes::kDocumentExtension);
    if (!file) return nullptr;
    errno = 0;
    if (file->CreateNewFile()) return file;
    error = errno;
    // Not made for another reason than a file there: no other name would do better.
    if (!file->Exists()) return nullptr;
  }
  return nullptr;
}

// Why a run ended, as the next start says it.
std::string WhyItEnded(const EarlierEnd& end) {
  switch (end.cause) {
    case EndCause::DisplayLost:
      return "the connection to the display was lost";
    case EndCause::Signal: {
      const std::string signal = SignalName(end.signal);
      return "it was asked to end" + (signal.empty() ? std::string() : " (" + signal + ")");
    }
    case EndCause::ShortOfMemory:
      break;
  }
  return "memory ran short";
}

// What became of a run's changed pictures, as the next start says it: a sentence with
// a space before it, or nothing.
std::string WhatBecameOfThem(const EarlierEnd& end) {
  const std::string where = " in the folder \"" + end.folder + "\"";
  if (end.written > 0 && end.written == end.changed) return " The pictures that had changes were saved" + where + ".";
  if (end.written > 0)
    return " Some of the pictures that had changes were saved" + where + "; the others could not be saved.";
  if (end.changed > 0) return " The pictures that had changes could not be saved.";
  if (end.changed < 0) return " Changes made since the pictures were last saved could not be kept.";
  return {};
}

// What the next start says of the runs that ended before their time: of one, why and
// what became of its pictures; of several, a line of the same for each, oldest first.
std::string EarlierEndsTold(const EarlierEnds& ends) {
  if (ends.size() == 1)
    return "The last time Tessel ran, it had to end because " + WhyItEnded(ends.front()) + "." +
           WhatBecameOfThem(ends.front());
  std::string text = "The last " + std::to_string(ends.size()) + " times Tessel ran, it had to end before its time:";
  for (const EarlierEnd& end : ends) {
    std::string why = WhyItEnded(end);
    why.front() = char(std::toupper(static_cast<unsigned char>(why.front())));
    text += "\n- " + why + "." + WhatBecameOfThem(end);
  }
  return text;
}

}  // namespace

void App::Event_EarlierRunEndedShortOfMemory(const EarlierEnds& ends) {
  if (!ends.empty()) MsgBox(EarlierEndsTold(ends));
}

void App::KeepChangedPictures(const FolderItem* folder, std::string_view stamp, ChangesKept& kept) {
  std::size_t open = thePictures.size();
  // The document window's drawing picture, kept last while a mask layer is recorded,
  // is not one of the user's pictures.
  if (open > 0 && DrawingToLayer()) --open;
  for (std::size_t i = 0; i < open; ++i) {
    TesselPicture* picture = thePictures[i].get();
    if (picture == nullptr || !picture->getmodified()) continue;
    ++kept.changed;
    if (folder == nullptr) continue;
    int error = 0;
    const auto file = NewFile(*folder, FileNameOf(picture->getname()) + " " + std::string(stamp), error);
    if (file) {
      errno = 0;
      if (Files::WriteDocumentFile(*picture, *file)) {
        ++kept.written;
        continue;
      }
      // The system's word for it, before anything else can change it.
      error = errno;
    }
    if (kept.error == 0) kept.error = error;
    // The empty file made for it goes: no piece of a picture is left.
    if (file) file->Delete();
  }
}

}  // namespace tessel
