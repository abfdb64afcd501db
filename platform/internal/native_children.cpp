/*
 * Walks the X window tree below a top-level window a level at a time and sets each eligible
 * child's background to its parent's, skipping listed windows and everything under them, and
 * stopping after kMostWindows children. Each level's tree queries are sent together, then every
 * child's geometry and attribute requests, so a level costs a few round trips rather than one per
 * window.
 */
#include "platform/internal/native_children.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace tessel {
namespace {

// No more windows than this are looked at: a window holds far fewer.
constexpr std::size_t kMostWindows = 4096;

struct Parent {
  xcb_window_t id;
  std::uint8_t depth;
};

struct Child {
  xcb_window_t id;
  std::uint8_t parentDepth;
  xcb_get_geometry_cookie_t geometry;
  xcb_get_window_attributes_cookie_t attributes;
};

}  // namespace

void ShowTheBackgroundThroughNativeChildren(xcb_connection_t* connection, xcb_window_t window,
                                            const std::vector<xcb_window_t>& keptApart) {
  // Without the top window's geometry there is no depth to compare its children with, so nothing
  // is changed.
  const auto top = TakeReply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  if (!top) return;
  // A level of the tree at a time, its requests sent together: one round trip each.
  std::vector<Parent> level{{window, top->depth}};
  std::size_t seen = 0;
  const std::uint32_t parentRelative = XCB_BACK_PIXMAP_PARENT_RELATIVE;
  while (!level.empty() && seen < kMostWindows) {
    std::vector<xcb_query_tree_cookie_t> trees;
    trees.reserve(level.size());
    for (const Parent& parent : level) trees.push_back(xcb_query_tree(connection, parent.id));
    std::vector<Child> children;
    for (std::size_t i = 0; i < level.size(); ++i) {
      const auto tree = TakeReply(xcb_query_tree_reply(connection, trees[i], nullptr));
      if (!tree) continue;
      const xcb_window_t* ids = xcb_query_tree_children(tree.get());
      const int count = xcb_query_tree_children_length(tree.get());
      for (int j = 0; j < count; ++j) {
        if (seen == kMostWindows) break;
        // A kept-apart window is not counted, not changed and not descended into, so its whole
        // subtree keeps its own background.
        if (std::ranges::find(keptApart, ids[j]) != keptApart.end()) continue;
        ++seen;
        children.push_back({ids[j], level[i].depth, xcb_get_geometry(connection, ids[j]),
                            xcb_get_window_attributes(connection, ids[j])});
      }
    }
    std::vector<Parent> next;
    for (const Child& child : children) {
      const auto geometry = TakeReply(xcb_get_geometry_reply(connection, child.geometry, nullptr));
      const auto attributes = TakeReply(xcb_get_window_attributes_reply(connection, child.attributes, nullptr));
      // The server takes a parent's background only for a window of its depth.
      if (!geometry || !attributes || attributes->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT ||
          geometry->depth != child.parentDepth)
        continue;
      xcb_change_window_attributes(connection, child.id, XCB_CW_BACK_PIXMAP, &parentRelative);
      // Only a changed window's children are looked at next, so the subtree under a window that
      // could not take the background is never visited.
      next.push_back({child.id, geometry->depth});
    }
    level = std::move(next);
  }
  // The attribute changes are only queued until now; flushing sends them to the server before
  // returning.
  xcb_flush(connection);
}

}  // namespace tessel
