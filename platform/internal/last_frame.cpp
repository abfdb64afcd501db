#include "platform/internal/last_frame.h"

#include <bit>
#include <vector>

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "platform/internal/loop_waits.h"
#include "platform/internal/x_connection.h"

namespace tessel {
namespace {

std::vector<LastFrame*>& LiveFrames() {
  static std::vector<LastFrame*> frames;
  return frames;
}

const xcb_visualtype_t* FindVisual(xcb_connection_t* connection, xcb_visualid_t id) {
  for (auto root = xcb_setup_roots_iterator(xcb_get_setup(connection)); root.rem > 0; xcb_screen_next(&root))
    for (auto depth = xcb_screen_allowed_depths_iterator(root.data); depth.rem > 0; xcb_depth_next(&depth))
      for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem > 0; xcb_visualtype_next(&visual))
        if (visual.data->visual_id == id) return visual.data;
  return nullptr;
}

// An 8-bit channel value placed in its mask.
std::uint32_t Channel(int value, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int bits = std::popcount(mask);
  const auto v = static_cast<std::uint32_t>(value);
  const std::uint32_t scaled = bits >= 8 ? v << (bits - 8) : v >> (8 - bits);
  return (scaled << std::countr_zero(mask)) & mask;
}

}  // namespace

LastFrame::LastFrame(QWidget& window) : window_(window) {
  window_.installEventFilter(this);
  LiveFrames().push_back(this);
  // Whatever the loop painted has gone out to the screen by the time it waits.
  EachTimeTheLoopWaits(KeepLastFrames);
}

LastFrame::~LastFrame() {
  std::erase(LiveFrames(), this);
  FreePixmap();
}

bool LastFrame::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // The widgets' repaints come to the top-level widget as update requests; the
  // native window's exposures and changes of size are flushed from Qt's backing
  // store, or repainted.
  if (watched == &window_ ? type == QEvent::UpdateRequest || type == QEvent::Paint
                          : type == QEvent::Expose || type == QEvent::Resize || type == QEvent::UpdateRequest)
    painted_ = true;
  return false;
}

void LastFrame::Keep() {
  QWindow* handle = window_.windowHandle();
  if (handle == nullptr || handle->handle() == nullptr || !window_.isVisible()) return;
  if (handle != watched_) {
    if (watched_) watched_->removeEventFilter(this);
    handle->installEventFilter(this);
    watched_ = handle;
    painted_ = true;
  }
  const QSize size = (QSizeF(handle->size()) * handle->devicePixelRatio()).toSize();
  const auto id = static_cast<xcb_window_t>(handle->winId());
  const QColor color = window_.palette().color(QPalette::Window);
  if (size.isEmpty() || id == refused_ || (!painted_ && id == nativeWindow_ && size == kept_ && color == keptColor_))
    return;
  xcb_connection_t* connection = XConnection();
  if (connection == nullptr) return;
  if (connection != connection_) {
    Forget();
    connection_ = connection;
  }
  const bool fits = size.width() <= pixmapSize_.width() && size.height() <= pixmapSize_.height();
  if ((id != nativeWindow_ || !fits) && !Attach(id, size)) return;
  // A new pixmap holds nothing yet: what the copy cannot reach (parts of the window off
  // the screen or under other windows) shows the colour. Beyond the window, the
  // colour is what an enlargement shows.
  if (kept_.isEmpty())
    Fill(color, QSize());
  else if (size != kept_ || color != keptColor_)
    Fill(color, size);
  xcb_copy_area(connection, id, pixmap_, gc_, 0, 0, 0, 0, std::uint16_t(size.width()), std::uint16_t(size.height()));
  // Drawing into a window's background pixmap after it was set is not bound to show:
  // it is set again.
  xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXMAP, &pixmap_);
  xcb_flush(connection);
  painted_ = false;
  kept_ = size;
  keptColor_ = color;
}

bool LastFrame::Attach(xcb_window_t id, QSize size) {
  xcb_connection_t* connection = connection_;
  const auto geometry = TakeReply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
  const auto attributes =
      TakeReply(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr));
  if (!geometry || !attributes) return false;
  const xcb_visualtype_t* visual = FindVisual(connection, attributes->visual);
  const xcb_screen_t* screen = ScreenWithRoot(connection, geometry->root);
  if (visual == nullptr || screen == nullptr ||
      (visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR && visual->_class != XCB_VISUAL_CLASS_DIRECT_COLOR)) {
    refused_ = id;
    return false;
  }
  redMask_ = visual->red_mask;
  greenMask_ = visual->green_mask;
  blueMask_ = visual->blue_mask;
  // Large enough for the window grown to the screen, or to its largest size.
  const QSize largest = window_.maximumSize().boundedTo(QSize(screen->width_in_pixels, screen->height_in_pixels));
  const QSize wanted = size.expandedTo(largest);
  if (pixmap_ == XCB_PIXMAP_NONE || depth_ != geometry->depth || size.width() > pixmapSize_.width() ||
      size.height() > pixmapSize_.height()) {
    FreePixmap();
    pixmap_ = xcb_generate_id(connection);
    xcb_create_pixmap(connection, geometry->depth, pixmap_, id, std::uint16_t(wanted.width()),
                      std::uint16_t(wanted.height()));
    gc_ = xcb_generate_id(connection);
    // Only the window's own pixels, its native children's included.
    const std::uint32_t values[] = {XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS, 0};
    xcb_create_gc(connection, gc_, pixmap_, XCB_GC_SUBWINDOW_MODE | XCB_GC_GRAPHICS_EXPOSURES, values);
    depth_ = geometry->depth;
    pixmapSize_ = wanted;
    kept_ = {};
  }
  nativeWindow_ = id;
  painted_ = true;
  return true;
}

std::uint32_t LastFrame::Pixel(const QColor& color) const {
  const std::uint32_t channels = redMask_ | greenMask_ | blueMask_;
  // The bits of the depth no colour uses (a 32-bit visual's alpha) are set: opaque.
  const std::uint32_t depthBits = depth_ >= 32 ? ~std::uint32_t(0) : (std::uint32_t(1) << depth_) - 1;
  return Channel(color.red(), redMask_) | Channel(color.green(), greenMask_) | Channel(color.blue(), blueMask_) |
         (depthBits & ~channels);
}

void LastFrame::FreePixmap() {
  if (pixmap_ != XCB_PIXMAP_NONE && connection_ != nullptr && XConnection() == connection_) {
    xcb_free_gc(connection_, gc_);
    xcb_free_pixmap(connection_, pixmap_);
  }
  pixmap_ = XCB_PIXMAP_NONE;
  gc_ = 0;
  pixmapSize_ = {};
  kept_ = {};
}

void LastFrame::Fill(const QColor& color, const QSize& spared) {
  const std::uint32_t foreground = Pixel(color);
  xcb_change_gc(connection_, gc_, XCB_GC_FOREGROUND, &foreground);
  const int w = spared.width(), h = spared.height();
  const auto width = std::uint16_t(pixmapSize_.width()), height = std::uint16_t(pixmapSize_.height());
  const xcb_rectangle_t around[] = {{std::int16_t(w), 0, std::uint16_t(width - w), height},
                                    {0, std::int16_t(h), std::uint16_t(w), std::uint16_t(height - h)}};
  xcb_poly_fill_rectangle(connection_, pixmap_, gc_, 2, around);
}

void LastFrame::Forget() {
  // Nothing to free: the server let go of them with the connection.
  connection_ = nullptr;
  FreePixmap();
  nativeWindow_ = XCB_WINDOW_NONE;
  refused_ = XCB_WINDOW_NONE;
}

void KeepLastFrames() {
  // By index: keeping makes or removes no window, but stays safe if it ever did.
  std::vector<LastFrame*>& frames = LiveFrames();
  for (std::size_t i = 0; i < frames.size(); ++i) frames[i]->Keep();
}

}  // namespace tessel
