// The typing bench's field served by the platform: a modal box with a text field and a
// default OK button, as the program's boxes ask for a name or a size. It reports each
// change of the text, and the text once Return has pressed OK, then ends.
#include "platform/runtime/application.h"
#include "platform/windows/push_button.h"
#include "platform/windows/text_field.h"
#include "platform/windows/window.h"
#include "typed_field_report.h"

int main(int argc, char** argv) {
  tessel::Application app(argc, argv);
  app.Open = [&] {
    tessel::Window box;
    box.SetFrameKind(tessel::Window::Frame::Modal);
    box.SetTitle("Platform field");
    box.SetBounds(200, 200, 300, 90);
    tessel::TextField field(box);
    field.SetBounds(10, 10, 280, 24);
    tessel::PushButton ok(box);
    ok.SetBounds(200, 50, 90, 30);
    ok.SetCaption("OK");
    ok.SetDefault(true);
    field.TextChange = [&] { tessel::bench::ReportChange(field.Text().size()); };
    ok.Action = [&] {
      tessel::bench::ReportText(field.Text());
      box.Hide();
    };
    field.SetFocus();
    box.ShowModal();
    app.Quit();
  };
  return app.Run();
}
