#pragma once
// Every kind of vector shape at once.

#include "platform/shapes/arc_shape.h"
#include "platform/shapes/curve_shape.h"
#include "platform/shapes/figure_shape.h"
#include "platform/shapes/object_2d.h"
#include "platform/shapes/oval_shape.h"
#include "platform/shapes/pixmap_shape.h"
#include "platform/shapes/rect_shape.h"
#include "platform/shapes/round_rect_shape.h"
