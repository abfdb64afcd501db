// Commands run with the process's address space capped around what they need: each
// is done whole, or refused and said so with every picture as it was. No failed
// allocation reaches the run loop, and the program goes on.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/new_picture_window_services.h"
#include "dialogs/change_size_wd.h"
#include "document/files/files_new_documents.h"
#include "materials/m_material_list.h"
#include "materials/m_user_interface_icon.h"
#include "platform/files/folder_item.h"
#include "platform/menus/menu_bar.h"
#include "platform/shapes/oval_shape.h"
#include "platform/windows/bevel_button.h"
#include "platform/windows/text_field.h"
#include "program_window_fixture.h"
#include "startup/app_menu_handlers.h"
#include "startup/menu_bar1.h"
#include "support/address_space_cap.h"
#include "support/app_fixture.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

constexpr std::string_view kRefusal = "Picture initialization failed. It is advisable to save and quit";
// Large enough that a command's pictures dwarf what the process holds besides.
constexpr int kWidth = 3000;
constexpr int kHeight = 2500;
constexpr std::int64_t kPictureBytes = std::int64_t(kWidth) * kHeight * 4;

using testing::AddressSpaceCap;

// FNV-1a over a picture's pixels, and its mask's when it has one.
std::uint64_t Fingerprint(const Picture& p) {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](const Picture& q) {
    const std::uint32_t* bits = q.ConstBits();
    const std::size_t n = std::size_t(q.Width()) * std::size_t(q.Height());
    for (std::size_t i = 0; i < n; ++i) h = (h ^ bits[i]) * 1099511628211ull;
  };
  mix(p);
  if (const Picture* mask = p.ExistingMask()) mix(*mask);
  return h;
}

// What the user would see of each open picture: which document, its size, its
// background and layers, pixel for pixel, and whether it is marked modified.
struct PictureState {
  const TesselPicture* document;
  int width, height, layers;
  bool modified;
  std::vector<std::uint64_t> pixels;
  bool operator==(const PictureState&) const = default;
};

// The shape library as the user would find it: its items (by identity), their
// states, current and first visible item, modified mark and file.
struct LibraryState {
  std::vector<Variant> items;
  std::vector<std::int32_t> states;
  std::int32_t current, start;
  bool modified;
  const FolderItem* file;
  bool operator==(const LibraryState&) const = default;
};

struct OpenState {
  std::vector<PictureState> pictures;
  std::int32_t current;
  bool recording;
  LibraryState shapes;
  bool operator==(const OpenState&) const = default;
};

void PrintTo(const OpenState& state, std::ostream* out) {
  *out << state.pictures.size() << " pictures, current " << state.current << (state.recording ? ", recording" : "")
       << "; " << state.shapes.items.size() << " shapes, current " << state.shapes.current << ", start "
       << state.shapes.start << (state.shapes.modified ? ", modified" : "") << ":";
  for (const auto& p : state.pictures) {
    *out << " [" << p.width << " x " << p.height << ", " << p.layers << " layers" << (p.modified ? ", modified" : "");
    for (const auto pixels : p.pixels) *out << " " << std::hex << pixels << std::dec;
    *out << "]";
  }
}

LibraryState LibrarySnapshot(const class App& app) {
  LibraryState state{{}, {}, 0, 0, false, app.shapeLibraryPath.get()};
  if (const auto& shapes = app.shapes) {
    for (std::int32_t i = 0; i < shapes->getnumber(); ++i) {
      state.items.push_back(shapes->getnobject(i));
      state.states.push_back(shapes->getstate(i));
    }
    state.current = shapes->getcurrent(), state.start = shapes->getstart(), state.modified = shapes->getmodified();
  }
  return state;
}

OpenState Snapshot(class App& app) {
  OpenState state{{}, app.currentPicture, app.CanvasWindow()->GetDrawingToLayer(), LibrarySnapshot(app)};
  for (const auto& p : app.thePictures) {
    PictureState s{p.get(), p->getwidth(), p->getheight(), p->getnumoflayers(), p->getmodified(), {}};
    s.pixels.push_back(Fingerprint(*p->GetCanvas()));
    for (std::int32_t i = 1; i <= p->getnumoflayers(); ++i) s.pixels.push_back(Fingerprint(*p->layers[std::size_t(i)]));
    state.pictures.push_back(std::move(s));
  }
  return state;
}

// The work the loop hands to the program at its next turn, as a menu choice or a
// click comes. What is returned names an exception that came back through the loop
// instead of stopping at the program's own boundary; empty when none did.
std::string ThroughTheLoop(const std::function<void()>& work) {
  bool ended = false;
  std::string escaped;
  testing::RunSoon([&] {
    struct End {
      bool& ended;
      ~End() { ended = true; }
    } end{ended};
    work();
  });
  try {
    for (int i = 0; i < 2000 && !ended; ++i) testing::Wait(1);
  } catch (const std::bad_alloc&) {
    escaped = "std::bad_alloc";
  } catch (const std::exception& e) {
    escaped = e.what();
  }
  return escaped;
}

class WantOfMemoryTest : public testing::ProgramWindowTest {
 protected:
  WantOfMemoryTest() {
    w->SetMenuBar(MenuBar1());
    app->SetMenuBar(MenuBar1());
    app->Register();
    ApplicationAddMenuHandlers();
    app->windows.NewPictureWindow = [this] { return std::shared_ptr<NewPictureWindowServices>(dialog); };
    app->windows.ChangeSizeWd = [] { return std::shared_ptr<Window>(ChangeSizeWd()); };
    // Two large pictures open, the second shown with a mask layer over it.
    for (const char* name : {"first", "second"}) {
      auto p = Files::NewTesselPicture(kWidth, kHeight, 72, name);
      p->GetCanvas()->GetGraphics().ForeColor = Color(200, 40, 90);
      p->GetCanvas()->GetGraphics().FillRect(100, 100, 900, 700);
      app->AppendNewPicture(p);
    }
  }
  ~WantOfMemoryTest() override { ReleaseMenuBar1(); }

  static bool Choose(const char* item) {
    auto found = MenuBar1()->Lookup(item);
    return found && found->Choose();
  }

  // Closes the pictures opened after the first `count`, uncapped.
  void CloseAfter(std::size_t count) {
    while (app->thePictures.size() > count) {
      app->currentPicture = static_cast<std::int32_t>(app->thePictures.size()) - 1;
      app->CloseCurrentPicture();
    }
  }

  std::size_t Boxes(std::string_view text) const {
    return static_cast<std::size_t>(std::count_if(script->MessageBoxes().begin(), script->MessageBoxes().end(),
                                                  [text](const auto& box) { return box.request.text == text; }));
  }

  std::shared_ptr<testing::FakeNewPictureWindow> dialog = std::make_shared<testing::FakeNewPictureWindow>();
  testing::TempFolder folder;
};

// A command of the table: what it does (run capped), whether it was done whole, and
// how its result is taken away again (uncapped) so the next case starts alike.
struct Command {
  std::string name;
  std::function<void(WantOfMemoryTest&)> prepare;
  std::function<void()> run;
  std::function<bool()> done;
  std::function<void()> takeBack;
};

TEST_F(WantOfMemoryTest, EachCommandIsDoneWholeOrRefusedAndToldWithEveryPictureAsItWas) {
  if (!testing::kAddressSpaceCapsWork)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit a capped address space";
  const std::size_t opened = app->thePictures.size();
  // A new picture joined whole: open, current, and with its thumbnail.
  const auto newPicture = [&] {
    const auto open = app->thePictures.size();
    return open > opened && app->CurrentPicture() == app->thePictures.back() &&
           app->thePictureIcons->getnumber() == static_cast<std::int32_t>(open);
  };
  const auto closeNew = [&] { CloseAfter(opened); };
  const auto menu = [](const char* item) { return [item] { Choose(item); }; };
  const auto filter = [&](const char* item) { return Command{item, nullptr, menu(item), newPicture, closeNew}; };

  // A picture file as large as the open ones, a folder of two for a material list, and
  // a shape library of one large oval.
  auto big = Picture::New(kWidth, kHeight);
  ASSERT_TRUE(big);
  big->GetGraphics().ForeColor = Color(10, 120, 30);
  big->GetGraphics().FillOval(0, 0, kWidth, kHeight);
  std::filesystem::create_directories(folder.Path() / "materials");
  ASSERT_TRUE(FolderItem(folder / "big.png").SaveAsPicture(*big));
  ASSERT_TRUE(FolderItem(folder / "materials/a.png").SaveAsPicture(*big));
  ASSERT_TRUE(FolderItem(folder / "materials/b.png").SaveAsPicture(*big));
  auto bigOval = std::make_shared<OvalShape>();
  bigOval->Width = kWidth, bigOval->Height = kHeight;
  auto library = std::make_shared<mMaterialList>();
  library->append(Variant(bigOval));
  ASSERT_TRUE(library->SaveShapeLibraryToBinary(std::make_shared<FolderItem>(folder / "big.shapes")).saved);
  big.reset();

  const auto layers = [&] { return Shown()->getnumoflayers(); };
  std::int32_t layersBefore = 0;
  std::shared_ptr<mMaterialList> texturesBefore;
  std::size_t refusalsBefore = 0;
  // The user's own shapes, unsaved, before a library is read over or beside them:
  // a list of its own each time, with its states, current and first visible item.
  const auto ownShapes = [&](WantOfMemoryTest&) {
    auto shapes = std::make_shared<mMaterialList>();
    for (int i = 0; i < 3; ++i) {
      auto oval = std::make_shared<OvalShape>();
      oval->Width = 20 + i, oval->Height = 30;
      shapes->append(Variant(oval));
      shapes->setstate(i, 7 + i);
    }
    shapes->setcurrent(2);
    shapes->setstart(1);
    app->shapes = shapes;
    app->shapeLibraryPath = std::make_shared<FolderItem>(folder / "own.shapes");
    static_cast<CanvasWindowServices&>(*w).ShapeControl()->SetList(app->shapes);
    script->AnswerFileDialog(std::make_shared<FolderItem>(folder / "big.shapes"));
  };
  // A mask layer being recorded, with one dab of a shape as large as the picture
  // (its mask is drawn anew when the recording stops), and what was painted.
  std::uint64_t painted = 0;
  const auto recording = [&](WantOfMemoryTest&) {
    if (w->GetDrawingToLayer()) return;
    layersBefore = layers();
    w->ShapeControl_ItemClicked(library->getnobject(0), 0);
    w->maskbtn->Push();
    Stroke({ViewOf(200, 200), ViewOf(210, 200)});
    painted = Fingerprint(*app->thePictures.back()->GetCanvas());
    auto small = std::make_shared<OvalShape>();
    small->Width = small->Height = 12;
    w->ShapeControl_ItemClicked(Variant(small), 0);
  };
  // Stopped whole: the drawing picture gone, the recorded picture holding a new
  // layer of what was painted, and the tools given back.
  const auto stopped = [&] {
    return !w->GetDrawingToLayer() && app->thePictures.size() == opened && layers() == layersBefore + 1 &&
           Fingerprint(*Shown()->layers.back()) == painted &&
           std::all_of(w->maintoolbtn.begin(), w->maintoolbtn.end(), [](const auto& b) { return b->alive; }) &&
           std::all_of(w->linesizeBtn.begin(), w->linesizeBtn.end(), [](const auto& b) { return b->Enabled(); });
  };
  const auto deleteLayer = [&] {
    script->AnswerMessageBox(kMsgBoxResultOK);
    Choose("MaskDelete");
  };

  const std::vector<Command> commands = {
      filter("EditBlur"),
      filter("EditInvert"),
      filter("EditGrayscale"),
      filter("EditRotateRight"),
      filter("EditFlipVertical"),
      filter("MirrorHorizontalRight"),
      // A mask layer begins: a new layer on the picture, and the picture recorded on.
      {"MaskRecord", nullptr, [&] { w->maskbtn->Push(); }, [&] { return w->GetDrawingToLayer(); },
       [&] { w->maskbtn->Push(); }},
      // The recording stops: its shapes and painting become the picture's new layer.
      // Refused, it goes on as it was, to be stopped again.
      {"MaskStop", recording, [&] { w->maskbtn->Push(); }, stopped, deleteLayer},
      // A mask layer's shapes replayed into a copy of it.
      {"MaskDuplicate", [&](WantOfMemoryTest&) { layersBefore = layers(); }, menu("MaskDuplicate"),
       [&] { return layers() > layersBefore; }, deleteLayer},
      {"ChangeSize",
       [&](WantOfMemoryTest&) {
         // The sheet is answered once it shows: twice the size, OK.
         testing::OnceAModalShows([](QWidget*) {
           auto sheet = ChangeSizeWd();
           // A refused change leaves the sheet open; the user then cancels it.
           struct Cancel {
             std::shared_ptr<class ChangeSizeWd> sheet;
             ~Cancel() {
               if (!sheet->Closed()) sheet->CloseWindow();
             }
           } cancel{sheet};
           sheet->NewWidthText->SetText(std::to_string(kWidth + kWidth / 2));
           sheet->NewHeightText->SetText(std::to_string(kHeight + kHeight / 2));
           sheet->okbtn_Action();
         });
       },
       menu("EditChangeSize"), newPicture, closeNew},
      {"PasteAsPicture",
       [&](WantOfMemoryTest&) {
         auto flat = Shown()->GetPicture();
         script->SetClipboardPicture(*flat);
       },
       menu("PasteAsPicture"), newPicture, closeNew},
      {"Open", [&](WantOfMemoryTest&) { script->AnswerFileDialog(std::make_shared<FolderItem>(folder / "big.png")); },
       menu("FileOpen"), newPicture, closeNew},
      {"New", [&](WantOfMemoryTest&) { dialog->AnswerOK(kWidth, kHeight, 72); }, menu("FileNew"), newPicture, closeNew},
      {"TextureOpenFolder",
       [&](WantOfMemoryTest&) {
         texturesBefore = app->textures;
         script->AnswerFileDialog(std::make_shared<FolderItem>(folder / "materials"));
       },
       menu("TextureOpenFolder"), [&] { return app->textures && app->textures->getnumber() == 2; },
       [&] {
         app->textures = texturesBefore;
         static_cast<CanvasWindowServices&>(*w).TextureControl()->SetList(app->textures);
       }},
      {"ShapeOpenLibrary", ownShapes, menu("ShapeOpenLibrary"),
       [&] { return app->shapes->getnumber() == 1 && app->shapeLibraryPath->Name() == "big.shapes"; }, [] {}},
      {"ShapeAppendLibrary", ownShapes, menu("ShapeAppendLibrary"), [&] { return app->shapes->getnumber() == 4; },
       [] {}},
      // The brush takes the library's shape, as large as the picture, picked in the
      // shape strip. Its pictures are the brush's own: done unless refused.
      {"BrushShape",
       [&](WantOfMemoryTest&) {
         app->shapes = library;
         refusalsBefore = Boxes(kRefusal);
       },
       [&] { w->ShapeControl_ItemClicked(app->shapes->getobject(), 0); },
       [&] { return Boxes(kRefusal) == refusalsBefore; }, [] {}},
  };

  // Around what the commands need: from a quarter of one picture to several.
  const std::vector<double> headrooms = {0.25, 0.5, 1, 1.5, 2, 2.5, 3, 4, 5, 6, 8};
  for (const Command& command : commands) {
    SCOPED_TRACE(command.name);
    ASSERT_EQ(Shown(), app->thePictures.back());
    for (const double pictures : headrooms) {
      SCOPED_TRACE(std::to_string(pictures) + " pictures of room");
      if (command.prepare) command.prepare(*this);
      // The mask layer the duplicate replays.
      if (command.name == "MaskDuplicate" && layers() == 0) {
        w->maskbtn->Push();
        Stroke({ViewOf(200, 200), ViewOf(400, 300)});
        w->maskbtn->Push();
        layersBefore = layers();
      }
      {
        // Qt scales a large picture smoothly (a thumbnail, a new size) on threads of
        // its own and waits for them for ever when one cannot be started; its threads
        // are started here, uncapped, and live on for the capped command.
        auto wide = Picture::New(kWidth, kHeight), scaled = Picture::New(kWidth / 2, kHeight / 2);
        scaled->GetGraphics().SmoothScaling = true;
        scaled->GetGraphics().DrawPicture(*wide, 0, 0, kWidth / 2, kHeight / 2, 0, 0, kWidth, kHeight);
      }
      const OpenState before = Snapshot(*app);
      const std::size_t refusals = Boxes(kRefusal);
      std::string escaped;
      {
        AddressSpaceCap cap(static_cast<std::int64_t>(pictures * double(kPictureBytes)));
        escaped = ThroughTheLoop(command.run);
      }
      // The loop turns on, uncapped: a report left for its next turn comes.
      testing::Wait(5);
      EXPECT_EQ(escaped, "") << "reached the loop";
      // Told of a refusal, the user finds everything as it was, even what the
      // command had begun to make, unless it was done whole before what refused
      // (a thumbnail, say).
      const bool told = Boxes(kRefusal) > refusals;
      if (!command.done()) {
        EXPECT_EQ(Snapshot(*app), before) << "refused, yet something changed";
        EXPECT_TRUE(told) << "refused without a word";
      }
      if (command.done()) command.takeBack();
      if (!w->GetDrawingToLayer()) {
        EXPECT_EQ(app->thePictures.size(), opened);
      }
    }
    // Nothing is left half made for the next command.
    ASSERT_FALSE(w->GetDrawingToLayer());
  }
  // The program goes on: a command with the memory it needs is done.
  ASSERT_EQ(ThroughTheLoop(menu("EditInvert")), "");
  EXPECT_EQ(app->thePictures.size(), opened + 1);
}

}  // namespace
}  // namespace tessel
