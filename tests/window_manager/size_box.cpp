/*
 * Builds the modal New box for the window tests, with two fields proposing 7000 by 5600 and a
 * default OK button. `show` displays it, and only OK's action fills `answer` before hiding, so any
 * other close returns none.
 */
#include "window_manager/size_box.h"

#include "platform/windows/push_button.h"
#include "platform/windows/text_field.h"
#include "platform/windows/window.h"

namespace tessel::testing {

std::optional<PictureSize> AskTheSize(const std::function<void(Window& box)>& show) {
  Window box;
  box.SetFrameKind(Window::Frame::Modal);
  box.SetBounds(150, 150, 220, 120);
  TextField width(box), height(box);
  width.SetBounds(10, 10, 90, 24);
  height.SetBounds(110, 10, 90, 24);
  width.SetText("7000");
  height.SetText("5600");
  PushButton ok(box);
  ok.SetBounds(110, 70, 90, 30);
  ok.SetCaption("OK");
  ok.SetDefault(true);
  std::optional<PictureSize> answer;
  ok.Action = [&] {
    answer = {width.Text(), height.Text()};
    box.Hide();
  };
  // Selecting all four characters of "7000" lets the first typed digit replace the proposed width
  // instead of being added to it.
  width.Select(0, 4);
  width.SetFocus();
  show(box);
  return answer;
}

}  // namespace tessel::testing
