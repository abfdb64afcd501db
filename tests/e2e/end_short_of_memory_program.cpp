// The program as it runs, with pictures changed, ended for want of memory where Qt's
// own code runs outside an event: once the document window shows, two changed
// pictures join the first (unchanged) one, each is written as Save writes it into the
// reference folder, and an allocation fails in the way asked for:
//   focus      in Qt's change of the focus window, as another window is activated;
//   clipboard  in Qt's report of a clipboard change, as another program (a
//              connection of its own to the X server) takes the clipboard;
//   painting   on one of the threads Qt paints with, as the main thread waits for it.
// Prints "went on" and ends with status 3 should the program still run 30 s later.
// Asked for a box after the way ("clipboard:save"), the allocation fails while that box
// or dialog is open, its loop running inside the command that opened it:
//   refusal    the box that says a command was refused for want of memory;
//   close      Close's question, the picture shown having changes;
//   erase      Erase's question;
//   save       the Save dialog of Save As;
//   new        the New Picture dialog;
//   nextstart  the box the start shows of an earlier end (the data folder holds a note);
//   yield      no box: work that yields to the loop as it goes, as a long filter does;
//   qtmenu     a menu of Qt's own, run by Qt's QMenu::exec, not by the program; the
//              allocation fails as in Qt's own code (a null, then std::bad_alloc);
//   overwrite  the question Save As's file dialog asks itself, in a loop of its own,
//              before it writes over a file (std::bad_alloc, with no allocation failed);
//   missing    the box Open's file dialog shows itself of a file that is not there.
// Asked "outside", nothing fails: once the pictures have joined (and the box asked for
// is up, or the work yields), the file "ready" is made in the reference folder, and the
// test ends the program from outside (the display taken away, a signal).
// Asked "again", the program starts as the next start after such an end: it prints the
// text of the box shown once the document window is up ("box: ..."), or "no box" when
// none came within 3 s of it, and ends with status 0.
//
// Usage: end_short_of_memory_program <focus|clipboard|painting|outside|again>[:<box>]
//                                    <reference folder>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "app/app.h"
#include "app/canvas_window_services.h"
#include "changed_pictures.h"
#include "document/files/files_open_save.h"
#include "platform/files/folder_item.h"
#include "platform/menus/menu_bar.h"
#include "platform/runtime/program_start.h"
#include "platform/runtime/want_of_memory.h"
#include "platform/runtime/yield.h"
#include "platform/windows/window.h"
#include "startup/startup.h"

namespace {

std::string gWay;
std::string gBox;  // open as the allocation fails; empty for none
std::string gReference;

// Another program takes the clipboard: a connection of its own to the X server, kept
// open until the process ends.
void AnotherProgramTakesTheClipboard() {
  xcb_connection_t* other = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(other)) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
  const xcb_window_t window = xcb_generate_id(other);
  xcb_create_window(other, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, 0, nullptr);
  const char kClipboard[] = "CLIPBOARD";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(other, xcb_intern_atom(other, 0, std::strlen(kClipboard), kClipboard), nullptr);
  if (atom == nullptr) return;
  xcb_set_selection_owner(other, window, atom->atom, XCB_CURRENT_TIME);
  std::free(atom);
  xcb_flush(other);
}

// Fails once: should the program go on after it (a failure taken for the refusal of a
// command), nothing more ends it.
void ShortOfMemory() {
  static bool failed = false;
  if (std::exchange(failed, true)) return;
  // As Qt's own code fails with the qtmenu box: the allocator answers with nothing, and
  // the code that checks it throws.
  if (gBox == "qtmenu") {
    volatile std::size_t far = std::size_t(1) << 62;
    if (void* block = std::malloc(far)) std::free(block);
  }
  throw std::bad_alloc();
}

// The test ends the program from outside once it is ready.
void ReadyToBeEnded() {
  QFile ready(QString::fromStdString(gReference + "/ready"));
  ready.open(QIODevice::WriteOnly);
}

void ForceTheEnd() {
  if (gWay == "outside") return ReadyToBeEnded();
  QTimer::singleShot(30000, [] {
    std::fputs("went on\n", stderr);
    std::_Exit(3);
  });
  if (gWay == "focus") {
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow*) { ShortOfMemory(); });
    static std::unique_ptr<QWidget> other;
    other = std::make_unique<QWidget>();
    other->setWindowTitle("Another window");
    // Not blocked by the box open, if any: it may be activated over it.
    other->setWindowModality(Qt::ApplicationModal);
    other->resize(200, 100);
    other->show();
    other->activateWindow();
  } else if (gWay == "clipboard") {
    QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, qApp,
                     [](QClipboard::Mode) { ShortOfMemory(); });
    AnotherProgramTakesTheClipboard();
  } else if (gWay == "painting") {
    // As Qt's painter hands a piece of a fill to its pool and waits for every piece.
    QThreadPool::globalInstance()->start([] { ShortOfMemory(); });
    QThreadPool::globalInstance()->waitForDone();
  }
}

// The menu item that opens each box, by the program's own names.
struct BoxOpened {
  const char* box;
  const char* item;  // empty: none opens it
};
constexpr BoxOpened kBoxes[] = {
    {"refusal", ""},    {"close", "FileClose"}, {"erase", "EditErase"},      {"save", "FileSaveAs"},
    {"new", "FileNew"}, {"nextstart", ""},      {"overwrite", "FileSaveAs"}, {"missing", "FileOpen"},
};

// The boxes a file dialog opens itself: the file named in it, and accepted.
bool AskedOfTheFileDialog() { return gBox == "overwrite" || gBox == "missing"; }

// Names a file in the file dialog once it is up (one there for the question, none for the
// box), and accepts it as a click on its button would.
void AcceptTheFileDialogWhenUp() {
  static QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    // Typed into its field, as the user would: the dialog leaves the field it has the
    // focus in as it is when asked to select a file.
    auto* field = dialog != nullptr && dialog->isVisible() ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
    if (field == nullptr) return;
    poll.stop();
    field->setText(QString::fromStdString(gReference + (gBox == "overwrite" ? "/0.tsf" : "/not there.tsf")));
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
  });
  poll.start(50);
}

// The box asked for, once it is up.
const QWidget* TheBoxUp() {
  const QWidget* box = QApplication::activeModalWidget();
  if (AskedOfTheFileDialog()) return qobject_cast<const QMessageBox*>(box);
  return box != nullptr ? box : QApplication::activePopupWidget();
}

// Opens the box asked for: its loop runs inside this call.
void OpenTheBox() {
  if (gBox == "refusal") return tessel::ReportWantOfMemory();
  if (gBox == "yield") {
    // The allocation fails as the work yields: forced first, then the work begins.
    ForceTheEnd();
    QElapsedTimer working;
    working.start();
    while (working.elapsed() < 20000) {
      tessel::YieldToEventLoop();
      QThread::msleep(5);
    }
    std::fputs("the work ended\n", stderr);
    return;
  }
  if (gBox == "qtmenu") {
    static QMenu menu;
    menu.addAction("An item");
    menu.exec(QPoint(200, 200));
    return;
  }
  for (const BoxOpened& opened : kBoxes)
    if (gBox == opened.box && *opened.item != '\0') {
      if (AskedOfTheFileDialog()) AcceptTheFileDialogWhenUp();
      const auto bar = tessel::App()->MenuBar();
      bar->PrepareForUse();
      if (!bar->Lookup(opened.item)->Choose()) std::fprintf(stderr, "%s was not carried out\n", opened.item);
      return;
    }
}

// The allocation fails once the box has been up a while, so that it runs its loop with
// the keyboard.
void ForceTheEndWithTheBoxOpen() {
  static QTimer poll;
  static int shownFor = 0;
  QObject::connect(&poll, &QTimer::timeout, [] {
    const QWidget* box = TheBoxUp();
    if (box == nullptr || !box->isVisible() || ++shownFor < 6) return;
    poll.stop();
    ForceTheEnd();
  });
  poll.start(50);
  QTimer::singleShot(0, OpenTheBox);
}

bool DocumentWindowShown() {
  class tessel::App* app = tessel::App();
  const auto canvas = app != nullptr ? app->CanvasWindow() : nullptr;
  const auto window = canvas ? canvas->GetWindow() : nullptr;
  return window && window->Visible();
}

// The next start: what box it shows once up.
void TellTheBoxShown() {
  static QTimer poll;
  static int shownFor = 0;
  QObject::connect(&poll, &QTimer::timeout, [] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible()) {
        std::fprintf(stderr, "box: %s\n", box->text().toUtf8().constData());
        std::fflush(stderr);
        std::_Exit(0);
      }
    if (DocumentWindowShown() && ++shownFor > 60) {
      std::fputs("no box\n", stderr);
      std::fflush(stderr);
      std::_Exit(0);
    }
  });
  poll.start(50);
}

// Once the document window shows: the changed pictures join it, and the end is forced.
void ChangeThePicturesWhenUp() {
  if (gWay == "again") return TellTheBoxShown();
  static QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [] {
    class tessel::App* app = tessel::App();
    if (!DocumentWindowShown()) return;
    poll.stop();
    const tessel::FolderItem reference(gReference);
    for (int which = 0; which < tessel::testing::kChangedPictures; ++which) {
      const auto picture = tessel::testing::ChangedPicture(which);
      if (const auto file = reference.Child(std::to_string(which) + ".tsf"))
        tessel::Files::WriteDocumentFile(*picture, *file);
      app->AppendNewPicture(picture);
    }
    QTimer::singleShot(200, gBox.empty() ? ForceTheEnd : ForceTheEndWithTheBoxOpen);
  });
  poll.start(50);
}
Q_COREAPP_STARTUP_FUNCTION(ChangeThePicturesWhenUp)

}  // namespace

int main(int argc, char** argv) {
  tessel::GuardTheStart();
  // As the program's own main: past a file-size limit a write fails with an error.
  std::signal(SIGXFSZ, SIG_IGN);
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <focus|clipboard|painting|outside|again>[:<box>] <reference folder>\n", argv[0]);
    return 2;
  }
  gWay = argv[1];
  if (const std::size_t colon = gWay.find(':'); colon != std::string::npos) {
    gBox = gWay.substr(colon + 1);
    gWay.resize(colon);
  }
  gReference = argv[2];
  int programArgc = 1;
  return tessel::Main(programArgc, argv);
}
