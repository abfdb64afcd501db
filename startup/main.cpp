#include <memory>

#include "platform/application.h"
#include "platform/window.h"

int main(int argc, char** argv) {
  tessel::Application app(argc, argv);
  // Until the document window stands, the program shows an empty one; closing it ends
  // the program.
  auto window = std::make_shared<tessel::Window>();
  window->SetTitle("Tessel");
  window->SetBounds(100, 100, 640, 480);
  app.Open = [&window] { window->Show(); };
  return app.Run();
}
