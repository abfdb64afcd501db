#include "app/app.h"

namespace tessel {

bool App::_FilePageSetup_Action() { return false; }
bool App::_FilePrint_Action() { return false; }

}  // namespace tessel
