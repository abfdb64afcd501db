#pragma once
// Building blocks of small files that declare huge contents, and a child process
// with a memory bound to open them in.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/answers/responder.h"
#include "platform/answers/scripted_responder.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/memory_budget.h"
#include "support/child_process.h"
#include "support/memory_watch.h"
#include "support/temp_folder.h"

namespace tessel::testing {

// What a child may take beyond what it holds when it starts.
inline constexpr long long kHostileBound = 512LL << 20;

inline std::string Short(int v) { return {static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)}; }
inline std::string Long(std::uint32_t v) { return Short(int(v >> 16)) + Short(int(v & 0xFFFF)); }
inline std::string PString(const std::string& s) { return static_cast<char>(s.size()) + s; }

// The bytes of a small JPEG whose header is changed to declare width x height
// pixels; scratch is where it is made first.
inline std::string JpegDeclaring(const FolderItem& scratch, int width, int height) {
  if (!scratch.SaveAsJPEG(*Picture::New(16, 16))) return {};
  std::string bytes = TempFolder::ReadFileAt(scratch.AbsolutePath());
  const std::size_t frame = bytes.find("\xFF\xC0");
  if (frame == std::string::npos) return {};
  return bytes.replace(frame + 5, 4, Short(height) + Short(width));
}

// Runs body in a child whose address space may grow by kHostileBound only, with
// its messages answered by a script; body's report (empty when all went well).
inline std::string RunWithinTheBound(const std::function<std::string(ScriptedResponder&)>& body) {
  return RunInChild([&body] {
    LimitAddressSpaceGrowth(kHostileBound);
    auto script = std::make_shared<ScriptedResponder>();
    ResponderScope scope(script);
    return body(*script);
  });
}

// The same as a counting check in this process, for work that decodes images
// (the image library's worker threads do not survive into a child): the program
// is given kHostileBound as its memory, and the resident memory may rise by no
// more than that.
inline std::string CountWithinTheBound(const std::function<std::string(ScriptedResponder&)>& body) {
  auto script = std::make_shared<ScriptedResponder>();
  ResponderScope scope(script);
  MemoryCap budget(kHostileBound);
  PeakGrowth peak;
  std::string report = body(*script);
  if (peak.Bytes() > kHostileBound) report += " (rose by " + std::to_string(peak.Bytes() >> 20) + " MB)";
  return report;
}

}  // namespace tessel::testing
