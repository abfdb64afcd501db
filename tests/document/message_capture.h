#pragma once
// Collects the messages the model shows while it lives.

#include <string>
#include <vector>

#include "document/application_values.h"

namespace tessel::testing {

class MessageCapture {
 public:
  MessageCapture() {
    AppValues().showMessage = [this](const std::string& text) { messages.push_back(text); };
  }
  ~MessageCapture() { AppValues().showMessage = nullptr; }
  MessageCapture(const MessageCapture&) = delete;
  MessageCapture& operator=(const MessageCapture&) = delete;

  std::vector<std::string> messages;
};

}  // namespace tessel::testing
