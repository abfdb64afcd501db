#pragma once
// The form reaching up into the behaviour, written relative to the file.
#include "../behaviour/keyword_buttons.h"
