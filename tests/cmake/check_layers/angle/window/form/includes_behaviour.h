#pragma once
// The form reaching up into the behaviour, written in angle brackets.
#include <window/behaviour/keyword_buttons.h>
