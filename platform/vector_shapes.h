#pragma once
// Every kind of vector shape at once.

#include "platform/arc_shape.h"
#include "platform/curve_shape.h"
#include "platform/figure_shape.h"
#include "platform/object_2d.h"
#include "platform/oval_shape.h"
#include "platform/pixmap_shape.h"
#include "platform/rect_shape.h"
#include "platform/round_rect_shape.h"
