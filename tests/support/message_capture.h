#pragma once
// Answers and records the message boxes the model shows while it lives.

#include <memory>
#include <string>
#include <vector>

#include "platform/answers/responder.h"
#include "platform/answers/scripted_responder.h"

namespace tessel::testing {

class MessageCapture {
 public:
  // The texts of the message boxes shown so far; every one must be OK-only
  // without an icon, as the model's reports are.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& call : script_->MessageBoxes()) {
      if (call.request.buttons != 0 || call.request.icon != 0) texts.push_back("<not a plain OK box>");
      texts.push_back(call.request.text);
    }
    return texts;
  }

 private:
  std::shared_ptr<ScriptedResponder> script_ = std::make_shared<ScriptedResponder>();
  ResponderScope scope_{script_};
};

}  // namespace tessel::testing
