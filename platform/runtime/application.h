#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/runtime/end_notes.h"
#include "platform/runtime/object.h"

namespace tessel {

class ApplicationImpl;
class FolderItem;
class MenuBar;
class MenuHandlers;

// The application object: it starts the windowing system and runs the loop that
// delivers every window, control, menu and timer event, all on the one thread.
class Application : public Object {
 public:
  // Makes the Qt application from the command line, or takes on the one that
  // already exists (test programs make their own). argv must outlive the object.
  Application(int argc, char** argv);
  ~Application() override;
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Makes this the application object: the one whose menu handlers and
  // enable-menu event serve every menu bar. Until it is destroyed or another
  // registers.
  void Register();
  static Application* Registered();

  // Runs the loop until Quit (closing windows, the last one included, does not end
  // it); returns the exit code. Open is raised once, as soon as the loop runs.
  int Run();
  void Quit(int exitCode = 0);
  // The quit sequence (the Quit menu item starts it): CancelClose is asked first;
  // unless it cancels, every window closes and the loop ends. False when
  // cancelled. Windows closing during the sequence ask nothing more.
  bool TryQuit();
  // While the quit sequence closes the windows.
  bool Quitting() const;

  // The application's menu bar.
  void SetMenuBar(std::shared_ptr<tessel::MenuBar> bar);
  std::shared_ptr<tessel::MenuBar> MenuBar() const;
  // Registers the handler of the menu item of that name (letter case ignored); a
  // later one for the same name replaces it.
  void AddMenuHandler(std::string_view itemName, std::function<bool()> handler);
  const tessel::MenuHandlers& MenuHandlers() const;

  std::function<void()> Open;
  // A file the system hands over to be opened: each file named on the command line
  // (options, which start with "-", aside), in order, right after Open.
  std::function<void(std::shared_ptr<FolderItem> item)> OpenDocument;
  // True cancels quitting.
  std::function<bool()> CancelClose;
  // Before a menu opens, or a menu shortcut is carried out: enable the items that
  // apply.
  std::function<void()> EnableMenuItems;
  // Work the loop handed to the program (an event, a menu command) was refused for
  // want of memory (want_of_memory.h): tell the user. Without a handler, a beep.
  std::function<void()> WantOfMemory;

  virtual void Event_Open();
  virtual void Event_OpenDocument(std::shared_ptr<FolderItem> item);
  virtual bool Event_CancelClose();
  virtual void Event_EnableMenuItems();
  virtual void Event_WantOfMemory();
  // Runs before this one ended before their time (end_notes.h; each end, oldest
  // first): raised once, as soon as the first document window shows, before the files
  // named on the command line open. Does nothing unless overridden.
  virtual void Event_EarlierRunEndedShortOfMemory(const EarlierEnds& ends);

 private:
  std::unique_ptr<ApplicationImpl> impl_;
};

}  // namespace tessel
