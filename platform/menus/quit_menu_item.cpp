/*
 * Runs any Action, then TryQuit, and always reports the choice handled.
 */
#include "platform/menus/quit_menu_item.h"

#include "platform/runtime/application.h"

namespace tessel {

bool QuitMenuItem::Event_Action() {
  if (Action) Action();
  if (Application* app = Application::Registered()) app->TryQuit();
  return true;
}

}  // namespace tessel
