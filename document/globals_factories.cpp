/*
 * Gives the Globals namespace a thumbnail factory that forwards to mPic::New.
 */
#include "document/globals_factories.h"

namespace tessel::Globals {

std::shared_ptr<mPic> newmPic(std::int32_t w, std::int32_t h) { return mPic::New(w, h); }

}  // namespace tessel::Globals
