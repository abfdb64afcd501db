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

#include "platform/internal/immortal.h"
#include "platform/internal/input_filters.h"
#include "platform/internal/loop_waits.h"
#include "platform/internal/native_children.h"
#include "platform/internal/work_levels.h"

namespace tessel {
namespace {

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
    PlaceAppFilter(AppFilter::kLastFrame, watch);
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
        if (frames[i]->OutOfDate()) frames[i]->Keep();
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

// The screen's area on the desktop in device pixels: its top-left corner is where the
// desktop has it, its size scaled by its ratio.
QRect OnTheDesktop(const QScreen& screen) {
  const QRect area = screen.geometry();
  return {area.topLeft(), (QSizeF(area.size()) * screen.devicePixelRatio()).toSize()};
}

}  // namespace

struct LastFrame::Standing {
  xcb_window_t id;
  qreal ratio;
  QSize size;
  // Where the window is on the desktop, and the screens it may show on.
  QRect onDesktop;
  QRect screens;
  QColor color;
};

LastFrame::LastFrame(QWidget& window) : window_(window) {
  window_.installEventFilter(this);
  LiveFrames().push_back(this);
  RepaintWatch::Install();
  // Whatever the loop painted has gone out to the screen by the time it waits; no work
  // is under way then but inside a yield.
  EachTimeTheLoopWaits(LoopWaitStep::kKeepLastFrames,
                       [] { KeepLastFrames(Yielding() ? SpareRoom::kKept : SpareRoom::kMayGo); });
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

void LastFrame::Keep(SpareRoom room) {
  if (DrawingDepth() > 0) return;
  // What happened is brought in now or never: a window that keeps no frame now writes
  // a new one whole once it does.
  const QRegion repainted = std::exchange(repainted_, QRegion());
  const std::optional<QSize> laidOut = std::exchange(laidOut_, std::nullopt);
  const std::optional<Standing> now = StandingNow();
  if (!now || !OnWindow(now->id)) return;
  const QSize size = PixmapSizeFor(now->size, now->screens.size(), pixmapSize_, refused_, room);
  const bool made = size != pixmapSize_;
  if (size.isEmpty() || (made && !MakePixmap(size, now->color))) {
    ShowTheColourAlone(now->color);
    return;
  }
  QRegion area;
  for (const QRect& rect : repainted) area += DevicePixels(rect, now->ratio);
  Show(*now, area, made, laidOut);
}

std::optional<LastFrame::Standing> LastFrame::StandingNow() const {
  QWindow* handle = window_.windowHandle();
  if (handle == nullptr || handle->handle() == nullptr || !window_.isVisible()) return std::nullopt;
  const qreal ratio = handle->devicePixelRatio();
  const QSize size = (QSizeF(handle->size()) * ratio).toSize();
  if (size.isEmpty()) return std::nullopt;
  Standing now{static_cast<xcb_window_t>(handle->winId()), ratio, size, QRect(QPoint(), size), QRect(QPoint(), size),
               window_.palette().color(QPalette::Window)};
  if (const QScreen* screen = handle->screen(); screen != nullptr) {
    const QRect own = OnTheDesktop(*screen);
    // Scaled about its screen's corner, as the screen itself is.
    const QPoint corner = own.topLeft() + ((QPointF(handle->position() - own.topLeft())) * ratio).toPoint();
    now.onDesktop = QRect(corner, size);
    std::vector<QRect> screens;
    for (const QScreen* sibling : screen->virtualSiblings()) screens.push_back(OnTheDesktop(*sibling));
    now.screens = ScreensShowing(now.onDesktop, screens, own);
  }
  return now;
}

bool LastFrame::OnWindow(xcb_window_t id) {
  xcb_connection_t* connection = XConnection();
  // A connection the server closed takes no more requests (Qt ends the program).
  if (connection == nullptr || xcb_connection_has_error(connection) != 0) return false;
  if (connection != connection_) {
    Forget();
    connection_ = connection;
  }
  if (id != nativeWindow_) {
    LetGoOfTheNativeWindow(false);
    nativeWindow_ = id;
    suitable_ = ReadFormat(id);
    // Its children may have been made before the frame could reach them.
    childrenUnreached_ = true;
  }
  return suitable_;
}

bool LastFrame::ReadFormat(xcb_window_t id) {
  xcb_connection_t* connection = connection_;
  const auto geometry = TakeReply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
  const auto attributes =
      TakeReply(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr));
  if (!geometry || !attributes) return false;
  const xcb_visualtype_t* visual = FindVisual(connection, attributes->visual);
  const xcb_format_t* format = FindFormat(connection, geometry->depth);
  if (visual == nullptr || format == nullptr ||
      (visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR && visual->_class != XCB_VISUAL_CLASS_DIRECT_COLOR) ||
      (format->bits_per_pixel != 16 && format->bits_per_pixel != 32))
    return false;
  const xcb_setup_t* setup = xcb_get_setup(connection);
  format_ = {geometry->depth,      format->bits_per_pixel,
             format->scanline_pad, setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST,
             visual->red_mask,     visual->green_mask,
             visual->blue_mask};
  return true;
}

bool LastFrame::MakePixmap(QSize size, const QColor& color) {
  xcb_connection_t* connection = connection_;
  FreePixmap();
  const xcb_pixmap_t pixmap = xcb_generate_id(connection);
  ++PixmapsAsked();
  // Checked: a refusal (no memory for it) comes back here, not to Qt as an error.
  const xcb_void_cookie_t made = xcb_create_pixmap_checked(connection, format_.depth, pixmap, nativeWindow_,
                                                           std::uint16_t(size.width()), std::uint16_t(size.height()));
  if (const XReply<xcb_generic_error_t> refusal = TakeReply(xcb_request_check(connection, made)); refusal) {
    refused_ = size;
    return false;
  }
  pixmap_ = pixmap;
  gc_ = xcb_generate_id(connection);
  // Only the window's own pixels, its native children's included, when copied from it.
  const std::uint32_t values[] = {XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS, 0};
  xcb_create_gc(connection, gc_, pixmap_, XCB_GC_SUBWINDOW_MODE | XCB_GC_GRAPHICS_EXPOSURES, values);
  pixmapSize_ = size;
  Fill(QRect(QPoint(), size), color);
  return true;
}

void LastFrame::Show(const Standing& now, QRegion area, bool made, std::optional<QSize> laidOut) {
  bool written = made;
  // Beyond the size the program last laid the window out at, what the pixmap held is
  // not the window's last drawing any more.
  if (laidOut) {
    const QRegion beyond = drawn_ - QRect(QPoint(), (QSizeF(*laidOut) * now.ratio).toSize());
    if (!beyond.isEmpty()) {
      Fill(beyond, now.color);
      written = true;
    }
  }
  if (now.color != fillColor_) {
    Fill(QRegion(QRect(QPoint(), pixmapSize_)) - drawn_, now.color);
    written = true;
  }
  // The window's pixels that must be in the pixmap: all of them, or, for a window
  // larger than it, those the screens show; those it does not hold yet are written.
  const QRect whole(QPoint(), now.size);
  const bool wraps = now.size.width() > pixmapSize_.width() || now.size.height() > pixmapSize_.height();
  const QRegion needed = wraps ? QRegion(PartShown(now.onDesktop, now.screens)) : QRegion(whole);
  if (made) {
    area = needed;
  } else if (wraps || wrapped_) {
    area = (area & needed) + (needed - held_);
  }
  held_ = needed;
  wrapped_ = wraps;
  if (!(area & whole).isEmpty()) {
    Write(area & whole, BackingImage(window_));
    written = true;
  }
  const bool background = written || background_ != Background::kFrame;
  // Drawing into a window's background pixmap after it was set is not bound to show:
  // it is set again.
  if (background) xcb_change_window_attributes(connection_, nativeWindow_, XCB_CW_BACK_PIXMAP, &pixmap_);
  background_ = Background::kFrame;
  const bool curtainsMoved = curtains_.Place(
      connection_, nativeWindow_,
      QPoint(std::max(pixmapSize_.width(), now.size.width()), std::max(pixmapSize_.height(), now.size.height())),
      Pixel(now.color.rgb()));
  const bool children = std::exchange(childrenUnreached_, false);
  if (children) ShowTheBackgroundThroughNativeChildren(connection_, nativeWindow_, curtains_.Windows());
  if (curtainsMoved || background || children) xcb_flush(connection_);
}

void LastFrame::ShowTheColourAlone(const QColor& color) {
  const bool had = pixmap_ != XCB_PIXMAP_NONE || !curtains_.Windows().empty();
  FreePixmap();
  curtains_.Remove(connection_);
  if (!had && background_ == Background::kColourAlone && color == fillColor_) return;
  const std::uint32_t pixel = Pixel(color.rgb());
  xcb_change_window_attributes(connection_, nativeWindow_, XCB_CW_BACK_PIXEL, &pixel);
  xcb_flush(connection_);
  background_ = Background::kColourAlone;
  fillColor_ = color;
}

void LastFrame::Release() {
  LetGoOfTheNativeWindow(true);
  nativeWindow_ = XCB_WINDOW_NONE;
  repainted_ = {};
  laidOut_.reset();
}

void LastFrame::LetGoOfTheNativeWindow(bool stillTheWindows) {
  if (stillTheWindows && StillTheWindows()) {
    if (background_ != Background::kNone) ClearBackground();
    curtains_.Remove(connection_);
  } else {
    // Gone, or soon to be, with its children.
    curtains_.Forget();
  }
  FreePixmap();
  background_ = Background::kNone;
  refused_ = {};
  suitable_ = false;
}

bool LastFrame::StillTheWindows() const {
  const QWindow* handle = window_.windowHandle();
  return connection_ != nullptr && XConnection() == connection_ && nativeWindow_ != XCB_WINDOW_NONE &&
         handle != nullptr && handle->handle() != nullptr &&
         static_cast<xcb_window_t>(handle->winId()) == nativeWindow_;
}

void LastFrame::ClearBackground() {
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
  held_ = {};
  wrapped_ = false;
}

std::uint32_t LastFrame::Pixel(QRgb color) const {
  const std::uint32_t channels = format_.red | format_.green | format_.blue;
  // The bits of the depth no colour uses (a 32-bit visual's alpha) are set: opaque.
  const std::uint32_t depthBits = format_.depth >= 32 ? ~std::uint32_t(0) : (std::uint32_t(1) << format_.depth) - 1;
  return Channel(qRed(color), format_.red) | Channel(qGreen(color), format_.green) |
         Channel(qBlue(color), format_.blue) | (depthBits & ~channels);
}

void LastFrame::Fill(const QRegion& area, const QColor& color) {
  const std::uint32_t foreground = Pixel(color.rgb());
  xcb_change_gc(connection_, gc_, XCB_GC_FOREGROUND, &foreground);
  std::vector<xcb_rectangle_t> rects;
  for (const QRect& rect : area& QRect(QPoint(), pixmapSize_))
    rects.push_back(
        {std::int16_t(rect.x()), std::int16_t(rect.y()), std::uint16_t(rect.width()), std::uint16_t(rect.height())});
  xcb_poly_fill_rectangle(connection_, pixmap_, gc_, std::uint32_t(rects.size()), rects.data());
  drawn_ -= area;
  fillColor_ = color;
}

void LastFrame::Write(const QRegion& area, const QImage* source) {
  if (area.isEmpty()) return;
  const std::vector<QRect> rects = area.rectCount() > kMostRectangles ? std::vector<QRect>{area.boundingRect()}
                                                                      : std::vector<QRect>(area.begin(), area.end());
  for (const QRect& rect : rects) {
    // Beyond the backing store (the window grown, not yet drawn), the colour stays.
    const QRect written = source != nullptr ? rect & source->rect() : rect;
    for (const FramePiece& piece : PiecesInThePixmap(written, pixmapSize_)) {
      if (source != nullptr)
        Put(*source, piece.window, piece.at);
      else
        xcb_copy_area(connection_, nativeWindow_, pixmap_, gc_, std::int16_t(piece.window.x()),
                      std::int16_t(piece.window.y()), std::int16_t(piece.at.x()), std::int16_t(piece.at.y()),
                      std::uint16_t(piece.window.width()), std::uint16_t(piece.window.height()));
      PixelsWritten() += std::uint64_t(piece.window.width()) * std::uint64_t(piece.window.height());
      drawn_ += QRect(piece.at, piece.window.size());
    }
  }
  // Bounded: a colour change then leaves the old colour in a few parts never drawn.
  if (drawn_.rectCount() > kMostRectangles) drawn_ = drawn_.boundingRect();
}

void LastFrame::Put(const QImage& source, const QRect& rect, QPoint at) {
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
                  std::uint16_t(count), std::int16_t(at.x()), std::int16_t(at.y() + top - rect.top()), 0, format_.depth,
                  std::uint32_t(rows.size()), rows.data());
  }
}

void LastFrame::Forget() {
  // Nothing to free: the server let go of them with the connection.
  connection_ = nullptr;
  curtains_.Forget();
  FreePixmap();
  nativeWindow_ = XCB_WINDOW_NONE;
  suitable_ = false;
  background_ = Background::kNone;
  refused_ = {};
}

void KeepLastFrames(SpareRoom room) {
  // By index: keeping makes or removes no window, but stays safe if it ever did.
  std::vector<LastFrame*>& frames = LiveFrames();
  for (std::size_t i = 0; i < frames.size(); ++i) frames[i]->Keep(room);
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
