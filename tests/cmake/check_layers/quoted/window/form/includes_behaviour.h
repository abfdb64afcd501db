#pragma once
// The form reaching up into the behaviour, written from the top of the sources.
#include "window/behaviour/keyword_buttons.h"
