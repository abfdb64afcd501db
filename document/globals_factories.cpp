#include "document/globals_factories.h"

namespace tessel::Globals {

mPoint NewPoint(std::int32_t x, std::int32_t y) { return mPoint{double(x), double(y)}; }

mRect MakeRect(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  return mRect{double(x), double(y), double(w), double(h)};
}

std::shared_ptr<mPic> newmPic(std::int32_t w, std::int32_t h) { return mPic::New(w, h); }

}  // namespace tessel::Globals
