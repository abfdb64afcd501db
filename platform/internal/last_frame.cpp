#include "platform/internal/last_frame.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/internal/held_back.h"
#include "platform/internal/immortal.h"
#include "platform/internal/loop_waits.h"
#include "platform/internal/native_children.h"

namespace tessel {
namespace {

// The largest side an X pixmap or a drawing request's coordinates can hold.
constexpr int kLargestSide = 32767;
// A repainted area of more rectangles than this is written as the one bounding them.
constexpr int kMostRectangles = 16;
// No image request larger than this: the server reads each whole into a buffer of its
// size, and a server short of memory that cannot make one drops the connection.
constexpr std::size_t kLargestRequestBytes = std::size_t(64) << 10;
// Bytes of an image request before its pixels.
constexpr std::size_t kPutImageHeaderBytes = 24;

std::vector<LastFrame*>& LiveFrames() {
  static Immortal<std::vector<LastFrame*>> frames;
  return *frames;
}

std::uint64_t& PixelsWritten() {
  static std::uint64_t pixels = 0;
  return pixels;
}

std::uint64_t& PixmapsAsked() {
  static std::uint64_t pixmaps = 0;
  return pixmaps;
}

int& DrawingDepth() {
  static int depth = 0;
  return depth;
}

// Events through which the program's work may begin: the user's input, a timer's
// tick, a call posted for later, a close asked for, the program's own kinds. The
// screen's events (paints, exposures, layout) are not among them.
bool MayBeginWork(const QEvent& event) {
  switch (event.type()) {
    case QEvent::Timer:
    case QEvent::MetaCall:
    case QEvent::Close:
    case QEvent::Shortcut:
    case QEvent::SockAct:
      return true;
    default:
      return event.isInputEvent() || (event.type() >= QEvent::User && event.type() <= QEvent::MaxUser);
  }
}

// One watch over the whole application: it hears of every repaint of a window that
// keeps its frame, and keeps the frames up to date before any event that may begin
// work, however the run loop's turns fall.
class RepaintWatch : public QObject {
 public:
  static void Install() {
    static QPointer<QCoreApplication> watched;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || app == watched) return;
    static RepaintWatch watch;
    app->installEventFilter(&watch);
    watched = app;
  }

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint || type == QEvent::Move || type == QEvent::WinIdChange) {
      if (!receiver->isWidgetType()) return false;
      auto& widget = static_cast<QWidget&>(*receiver);
      // A window's own move or native window is the frame's own business.
      if (type != QEvent::Paint && widget.isWindow()) return false;
      const QWidget* window = widget.window();
      for (LastFrame* frame : LiveFrames()) {
        if (&frame->Window() != window) continue;
        if (type == QEvent::Paint) {
          frame->Repainted(widget, static_cast<const QPaintEvent&>(*event).region());
        } else if (type == QEvent::WinIdChange) {
          frame->NativeChildMade();
        } else if (widget.isVisible()) {
          // Moved alone, its pixels were moved on the server: they come back into the
          // backing store, and so into the frame, only through a repaint.
          widget.update();
        }
      }
    } else if (MayBeginWork(*event)) {
      // By index: keeping makes or removes no window, but stays safe if it ever did.
      std::vector<LastFrame*>& frames = LiveFrames();
      for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i]->Behind()) frames[i]->Keep();
    }
    return false;
  }
};

const xcb_visualtype_t* FindVisual(xcb_connection_t* connection, xcb_visualid_t id) {
  for (auto root = xcb_setup_roots_iterator(xcb_get_setup(connection)); root.rem > 0; xcb_screen_next(&root))
    for (auto depth = xcb_screen_allowed_depths_iterator(root.data); depth.rem > 0; xcb_depth_next(&depth))
      for (auto visual = xcb_depth_visuals_iterator(depth.data); visual.rem > 0; xcb_visualtype_next(&visual))
        if (visual.data->visual_id == id) return visual.data;
  return nullptr;
}

const xcb_format_t* FindFormat(xcb_connection_t* connection, std::uint8_t depth) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const xcb_format_t* formats = xcb_setup_pixmap_formats(setup);
  for (int i = 0; i < xcb_setup_pixmap_formats_length(setup); ++i)
    if (formats[i].depth == depth) return &formats[i];
  return nullptr;
}

// An 8-bit channel value placed in its mask: cut to its high bits, or widened by
// repeating them, as Qt converts (0xFF is all ones at any width).
std::uint32_t Channel(int value, std::uint32_t mask) {
  if (mask == 0) return 0;
  const int bits = std::popcount(mask);
  const auto v = static_cast<std::uint32_t>(value);
  std::uint32_t scaled = 0;
  for (int shift = bits - 8; shift > -8; shift -= 8) scaled |= shift >= 0 ? v << shift : v >> -shift;
  return (scaled << std::countr_zero(mask)) & mask;
}

// The pixel layout of an image format that an X pixmap may share: bits a pixel and
// the channels' masks, in words of the host's byte order.
struct ImageLayout {
  int bitsPerPixel = 0;
  std::uint32_t red = 0, green = 0, blue = 0;
  bool operator==(const ImageLayout&) const = default;
};

std::optional<ImageLayout> LayoutOf(QImage::Format format) {
  switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
      return ImageLayout{32, 0xFF0000, 0xFF00, 0xFF};
    case QImage::Format_RGB30:
    case QImage::Format_A2RGB30_Premultiplied:
      return ImageLayout{32, 0x3FF00000, 0xFFC00, 0x3FF};
    case QImage::Format_BGR30:
    case QImage::Format_A2BGR30_Premultiplied:
      return ImageLayout{32, 0x3FF, 0xFFC00, 0x3FF00000};
    case QImage::Format_RGB16:
      return ImageLayout{16, 0xF800, 0x7E0, 0x1F};
    default:
      return std::nullopt;
  }
}

// Sets `bits` in each of `count` pixels of a row in the host's byte order.
void SetBits(std::uint8_t* row, int count, int bytesPerPixel, std::uint32_t bits) {
  for (int x = 0; x < count; ++x) {
    std::uint8_t* at = row + std::size_t(x) * bytesPerPixel;
    if (bytesPerPixel == 4) {
      std::uint32_t pixel;
      std::memcpy(&pixel, at, 4);
      pixel |= bits;
      std::memcpy(at, &pixel, 4);
    } else {
      std::uint16_t pixel;
      std::memcpy(&pixel, at, 2);
      pixel = std::uint16_t(pixel | bits);
      std::memcpy(at, &pixel, 2);
    }
  }
}

// Twice the window's size in each direction: a window enlarged while the program
// cannot follow shows the colour in its new area (beyond the pixmap the server repeats
// it), and growing by steps does not make a new pixmap at each; never more than the
// screen shows.
QSize Allotted(QSize size, QSize largest) { return (size * 2).boundedTo(largest); }

// The pixmap holds more than twice what one made for the window now would.
bool FarLarger(QSize pixmap, QSize allotted) {
  return qint64(pixmap.width()) * pixmap.height() > 2 * qint64(allotted.width()) * allotted.height();
}

// The area in device pixels.
QRect DevicePixels(const QRect& rect, qreal ratio) {
  return ratio == 1.0 ? rect : QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio).toAlignedRect();
}

// The image Qt's widgets are drawn into for the window, when it is one.
const QImage* BackingImage(QWidget& window) {
  QBackingStore* store = window.backingStore();
  QPaintDevice* device = store != nullptr ? store->paintDevice() : nullptr;
  return device != nullptr && device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
}

}  // namespace

LastFrame::LastFrame(QWidget& window) : window_(window) {
  window_.installEventFilter(this);
  LiveFrames().push_back(this);
  RepaintWatch::Install();
  // Whatever the loop painted has gone out to the screen by the time it waits; no work
  // is under way then but inside a yield.
  EachTimeTheLoopWaits(LoopWaitStep::kKeepLastFrames, [] { KeepLastFrames(!Yielding()); });
}

LastFrame::~LastFrame() {
  std::erase(LiveFrames(), this);
  Release();
}

bool LastFrame::eventFilter(QObject* watched, QEvent* event) {
  // Hidden by the program, not minimised: the window lets its frame go, and keeps a
  // new one once shown again.
  if (watched == &window_ && event->type() == QEvent::Hide && !event->spontaneous()) Release();
  return false;
}

void LastFrame::Repainted(const QWidget& painted, const QRegion& area) {
  repainted_ += &painted == &window_ ? area : area.translated(painted.mapTo(&window_, QPoint()));
}

void LastFrame::Keep(bool idle) {
  if (DrawingDepth() > 0) return;
  // What was repainted is written now or never: a window that keeps no frame now
  // writes a new one whole once it does.
  const QRegion repainted = std::exchange(repainted_, QRegion());
  QWindow* handle = window_.windowHandle();
  if (handle == nullptr || handle->handle() == nullptr || !window_.isVisible()) return;
  xcb_connection_t* connection = XConnection();
  // A connection the server closed takes no more requests (Qt ends the program).
  if (connection == nullptr || xcb_connection_has_error(connection) != 0) return;
  if (connection != connection_) {
    Forget();
    connection_ = connection;
  }
  const auto id = static_cast<xcb_window_t>(handle->winId());
  const qreal ratio = handle->devicePixelRatio();
  const QSize size = (QSizeF(handle->size()) * ratio).toSize();
  const QColor color = window_.palette().color(QPalette::Window);
  if (size.isEmpty() || id == unsuitable_) return;
  // No pixmap larger than the part of the window the screen can show.
  const QSize screen = handle->screen() != nullptr ? (QSizeF(handle->screen()->virtualSize()) * ratio).toSize() : size;
  const QSize largest = screen.boundedTo(QSize(kLargestSide, kLargestSide));
  const QSize shown = size.boundedTo(largest);
  const bool attached = id == nativeWindow_ && pixmap_ != XCB_PIXMAP_NONE;
  const bool fits = attached && shown.width() <= pixmapSize_.width() && shown.height() <= pixmapSize_.height();
  // A far smaller window lets a large pixmap go only once no work is under way: work
  // that made it smaller may restore it, and the drawing beyond is still wanted then.
  const bool lettingGo = fits && idle && FarLarger(pixmapSize_, Allotted(shown, largest));
  // Nothing new to keep; and a window not yet drawn has nothing to give.
  const bool childrenToShowThrough = nativeChildrenMade_ && attached;
  if (repainted.isEmpty() && !childrenToShowThrough && (!attached || (fits && !lettingGo && color == fillColor_)))
    return;
  QRegion area;
  for (const QRect& rect : repainted) area += DevicePixels(rect, ratio);
  if (!fits || lettingGo) {
    if (id != nativeWindow_) {
      FreePixmap();
      nativeWindow_ = id;
      refused_ = {};
    }
    if (!Attach(id, shown, largest, color)) return;
    // A new pixmap is written whole: what the window shows is all in the backing store.
    area = QRect(QPoint(), size);
    nativeChildrenMade_ = true;
  } else if (color != fillColor_) {
    Fill(color);
  }
  Write(area & QRect(QPoint(), shown), BackingImage(window_));
  // Drawing into a window's background pixmap after it was set is not bound to show:
  // it is set again.
  xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXMAP, &pixmap_);
  if (std::exchange(nativeChildrenMade_, false)) ShowTheBackgroundThroughNativeChildren(connection, id);
  xcb_flush(connection);
}

bool LastFrame::Attach(xcb_window_t id, QSize shown, QSize largest, const QColor& color) {
  xcb_connection_t* connection = connection_;
  // A window no smaller than a pixmap the server refused asks for none again.
  if (refused_.isValid() && shown.width() >= refused_.width() && shown.height() >= refused_.height()) {
    if (pixmap_ != XCB_PIXMAP_NONE) ClearBackground();
    FreePixmap();
    return false;
  }
  const auto geometry = TakeReply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
  const auto attributes =
      TakeReply(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr));
  if (!geometry || !attributes) return false;
  const xcb_visualtype_t* visual = FindVisual(connection, attributes->visual);
  const xcb_screen_t* screen = ScreenWithRoot(connection, geometry->root);
  const xcb_format_t* format = FindFormat(connection, geometry->depth);
  if (visual == nullptr || screen == nullptr || format == nullptr ||
      (visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR && visual->_class != XCB_VISUAL_CLASS_DIRECT_COLOR) ||
      (format->bits_per_pixel != 16 && format->bits_per_pixel != 32)) {
    unsuitable_ = id;
    return false;
  }
  // Room for the window to grow, less than a size the server refused. Beyond a window
  // larger than the screen, the server repeats the pixmap (its top-left part): only
  // seen when its top-left corner is off the screen.
  QSize wanted = Allotted(shown, largest);
  if (refused_.isValid() && wanted.width() >= refused_.width() && wanted.height() >= refused_.height()) wanted = shown;
  FreePixmap();
  const xcb_pixmap_t pixmap = xcb_generate_id(connection);
  ++PixmapsAsked();
  // Checked: a refusal (no memory for it) comes back here, not to Qt as an error.
  const xcb_void_cookie_t made = xcb_create_pixmap_checked(
      connection, geometry->depth, pixmap, id, std::uint16_t(wanted.width()), std::uint16_t(wanted.height()));
  if (const XReply<xcb_generic_error_t> refusal = TakeReply(xcb_request_check(connection, made)); refusal) {
    refused_ = wanted;
    ClearBackground();
    return false;
  }
  pixmap_ = pixmap;
  gc_ = xcb_generate_id(connection);
  // Only the window's own pixels, its native children's included, when copied from it.
  const std::uint32_t values[] = {XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS, 0};
  xcb_create_gc(connection, gc_, pixmap_, XCB_GC_SUBWINDOW_MODE | XCB_GC_GRAPHICS_EXPOSURES, values);
  const xcb_setup_t* setup = xcb_get_setup(connection);
  format_ = {geometry->depth,      format->bits_per_pixel,
             format->scanline_pad, setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST,
             visual->red_mask,     visual->green_mask,
             visual->blue_mask};
  pixmapSize_ = wanted;
  drawn_ = {};
  Fill(color);
  return true;
}

void LastFrame::Release() {
  if (pixmap_ != XCB_PIXMAP_NONE) ClearBackground();
  FreePixmap();
  nativeWindow_ = XCB_WINDOW_NONE;
  repainted_ = {};
}

void LastFrame::ClearBackground() {
  // Only while the native window it was set on is the window's still.
  const QWindow* handle = window_.windowHandle();
  if (connection_ == nullptr || XConnection() != connection_ || nativeWindow_ == XCB_WINDOW_NONE || handle == nullptr ||
      handle->handle() == nullptr || static_cast<xcb_window_t>(handle->winId()) != nativeWindow_)
    return;
  const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
  xcb_change_window_attributes(connection_, nativeWindow_, XCB_CW_BACK_PIXMAP, &none);
  xcb_flush(connection_);
}

void LastFrame::FreePixmap() {
  if (pixmap_ != XCB_PIXMAP_NONE && connection_ != nullptr && XConnection() == connection_) {
    xcb_free_gc(connection_, gc_);
    xcb_free_pixmap(connection_, pixmap_);
  }
  pixmap_ = XCB_PIXMAP_NONE;
  gc_ = 0;
  pixmapSize_ = {};
  drawn_ = {};
}

std::uint32_t LastFrame::Pixel(QRgb color) const {
  const std::uint32_t channels = format_.red | format_.green | format_.blue;
  // The bits of the depth no colour uses (a 32-bit visual's alpha) are set: opaque.
  const std::uint32_t depthBits = format_.depth >= 32 ? ~std::uint32_t(0) : (std::uint32_t(1) << format_.depth) - 1;
  return Channel(qRed(color), format_.red) | Channel(qGreen(color), format_.green) |
         Channel(qBlue(color), format_.blue) | (depthBits & ~channels);
}

void LastFrame::Fill(const QColor& color) {
  const std::uint32_t foreground = Pixel(color.rgb());
  xcb_change_gc(connection_, gc_, XCB_GC_FOREGROUND, &foreground);
  std::vector<xcb_rectangle_t> rects;
  for (const QRect& rect : QRegion(QRect(QPoint(), pixmapSize_)) - drawn_)
    rects.push_back(
        {std::int16_t(rect.x()), std::int16_t(rect.y()), std::uint16_t(rect.width()), std::uint16_t(rect.height())});
  xcb_poly_fill_rectangle(connection_, pixmap_, gc_, std::uint32_t(rects.size()), rects.data());
  fillColor_ = color;
}

void LastFrame::Write(const QRegion& area, const QImage* source) {
  if (area.isEmpty()) return;
  const std::vector<QRect> rects = area.rectCount() > kMostRectangles ? std::vector<QRect>{area.boundingRect()}
                                                                      : std::vector<QRect>(area.begin(), area.end());
  for (const QRect& rect : rects) {
    // Beyond the backing store (the window grown, not yet drawn), the colour stays.
    const QRect written = source != nullptr ? rect & source->rect() : rect;
    if (written.isEmpty()) continue;
    if (source != nullptr)
      Put(*source, written);
    else
      xcb_copy_area(connection_, nativeWindow_, pixmap_, gc_, std::int16_t(written.x()), std::int16_t(written.y()),
                    std::int16_t(written.x()), std::int16_t(written.y()), std::uint16_t(written.width()),
                    std::uint16_t(written.height()));
    PixelsWritten() += std::uint64_t(written.width()) * std::uint64_t(written.height());
    drawn_ += written;
  }
  // Bounded: a colour change then leaves the old colour in a few parts never drawn.
  if (drawn_.rectCount() > kMostRectangles) drawn_ = drawn_.boundingRect();
}

void LastFrame::Put(const QImage& source, const QRect& rect) {
  // Rows of the pixmap's layout, padded as the server expects.
  const int bytesPerPixel = format_.bitsPerPixel / 8;
  const std::size_t padBytes = std::size_t(std::max(format_.scanlinePad, 8) / 8);
  const std::size_t stride = (std::size_t(rect.width()) * bytesPerPixel + padBytes - 1) / padBytes * padBytes;
  const std::size_t requestBytes =
      std::min<std::size_t>(kLargestRequestBytes, std::size_t(xcb_get_maximum_request_length(connection_)) * 4);
  const int rowsPerRequest = int(
      std::clamp<std::size_t>(requestBytes > kPutImageHeaderBytes ? (requestBytes - kPutImageHeaderBytes) / stride : 0,
                              1, std::size_t(rect.height())));
  // The bits of the depth no colour uses, set in every pixel.
  const std::uint32_t unused = Pixel(qRgb(0, 0, 0));
  // An image already in the pixmap's layout (Qt draws in the visual's own on a 16- or
  // 30-bit display) is copied as it is; any other is read as RGB32 a band at a time
  // and placed through a table a channel.
  const std::optional<ImageLayout> layout = LayoutOf(source.format());
  const bool direct = layout == ImageLayout{format_.bitsPerPixel, format_.red, format_.green, format_.blue} &&
                      format_.mostSignificantFirst == (std::endian::native == std::endian::big);
  const bool rgb32 = layout == LayoutOf(QImage::Format_RGB32);
  std::array<std::array<std::uint32_t, 256>, 3> tables{};
  if (!direct)
    for (int v = 0; v < 256; ++v) {
      tables[0][v] = Channel(v, format_.red);
      tables[1][v] = Channel(v, format_.green);
      tables[2][v] = Channel(v, format_.blue);
    }
  std::vector<std::uint8_t> rows;
  for (int top = rect.top(); top <= rect.bottom(); top += rowsPerRequest) {
    const int count = std::min(rowsPerRequest, rect.bottom() + 1 - top);
    rows.assign(stride * std::size_t(count), 0);
    const QImage band = direct || rgb32
                            ? QImage()
                            : source.copy(rect.left(), top, rect.width(), count).convertToFormat(QImage::Format_RGB32);
    for (int row = 0; row < count; ++row) {
      std::uint8_t* to = rows.data() + stride * std::size_t(row);
      if (direct) {
        std::memcpy(to, source.constScanLine(top + row) + std::size_t(rect.left()) * bytesPerPixel,
                    std::size_t(rect.width()) * bytesPerPixel);
        if (unused != 0) SetBits(to, rect.width(), bytesPerPixel, unused);
        continue;
      }
      const auto* from = rgb32 ? reinterpret_cast<const QRgb*>(source.constScanLine(top + row)) + rect.left()
                               : reinterpret_cast<const QRgb*>(band.constScanLine(row));
      for (int x = 0; x < rect.width(); ++x) {
        const QRgb c = from[x];
        const std::uint32_t pixel = tables[0][qRed(c)] | tables[1][qGreen(c)] | tables[2][qBlue(c)] | unused;
        for (int b = 0; b < bytesPerPixel; ++b) {
          const int shift = 8 * (format_.mostSignificantFirst ? bytesPerPixel - 1 - b : b);
          to[std::size_t(x) * bytesPerPixel + b] = std::uint8_t(pixel >> shift);
        }
      }
    }
    xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap_, gc_, std::uint16_t(rect.width()),
                  std::uint16_t(count), std::int16_t(rect.left()), std::int16_t(top), 0, format_.depth,
                  std::uint32_t(rows.size()), rows.data());
  }
}

void LastFrame::Forget() {
  // Nothing to free: the server let go of them with the connection.
  connection_ = nullptr;
  FreePixmap();
  nativeWindow_ = XCB_WINDOW_NONE;
  unsuitable_ = XCB_WINDOW_NONE;
  refused_ = {};
}

void KeepLastFrames(bool idle) {
  // By index: keeping makes or removes no window, but stays safe if it ever did.
  std::vector<LastFrame*>& frames = LiveFrames();
  for (std::size_t i = 0; i < frames.size(); ++i) frames[i]->Keep(idle);
}

const LastFrame* KeptFrameOf(const QWidget& window) {
  const auto found =
      std::ranges::find_if(LiveFrames(), [&](const LastFrame* frame) { return &frame->Window() == &window; });
  return found != LiveFrames().end() ? *found : nullptr;
}

std::uint64_t PixelsWrittenIntoKeptFrames() { return PixelsWritten(); }

std::uint64_t PixmapsAskedForKeptFrames() { return PixmapsAsked(); }

DrawingInsideARepaint::DrawingInsideARepaint() { ++DrawingDepth(); }
DrawingInsideARepaint::~DrawingInsideARepaint() { --DrawingDepth(); }

}  // namespace tessel
