/*
 * Hands the text to the application's showMessage handler; without one set, nothing is shown.
 */
#include "document/show_message.h"

#include "document/application_values.h"

namespace tessel {

void ShowMessage(const std::string& text) {
  const auto& show = AppValues().showMessage;
  if (show) show(text);
}

}  // namespace tessel
