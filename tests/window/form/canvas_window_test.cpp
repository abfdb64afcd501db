/*
 * Checks the document window that the CanvasWindow() accessor builds from its form rows. It covers
 * one open window per accessor until closed, and each row made once, registered and held by its
 * member. It also checks the design's counts by class and by event binding, starting selections
 * and hidden controls, icon pictures, engines, menu handlers, resizing and the service interfaces.
 * Each test gets a window made in SetUp and closed in TearDown, with bundle state and the
 * application folder reset on both sides. Most expected numbers are the design's own, so a change
 * to the form's rows or layout must be matched here.
 */
#include "window/form/canvas_window.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "app/bundle_pictures.h"
#include "app/menu_item_accessors.h"
#include "materials/m_material_control.h"
#include "materials/m_slider2.h"
#include "materials/m_user_interface_icon.h"
#include "platform/files/application_folder.h"
#include "platform/menus/menu_handlers.h"
#include "platform/windows/bevel_button.h"
#include "platform/windows/canvas.h"
#include "platform/windows/check_box.h"
#include "platform/windows/group_box.h"
#include "platform/windows/rectangle.h"
#include "platform/windows/separator.h"
#include "platform/windows/static_text.h"
#include "platform/windows/text_field.h"
#include "startup/menu_tree.h"
#include "tools/i_drawing_tool.h"
#include "tools/shapes/m_curve_draw_engine.h"
#include "tools/shapes/m_free_draw_engine.h"
#include "tools/shapes/m_oval_draw_engine.h"
#include "tools/shapes/m_rect_draw_engine.h"
#include "tools/shapes/m_round_rect_draw_engine.h"
#include "tools/strokes/m_brush_paint_engine.h"
#include "tools/strokes/m_marker_painting_engine.h"
#include "tools/strokes/m_smear_paint_engine.h"
#include "tools/view/m_renderer.h"
#include "window/form/canvas_window_form.h"
#include "window/form/form_element.h"

namespace tessel {
namespace {

class CanvasWindowTest : public ::testing::Test {
 protected:
  // Bundle state is forgotten and the program folder set before the accessor builds the window, so
  // its construction sees them; TearDown undoes both after the window is gone.
  void SetUp() override {
    Bundle::ForgetForTesting();
    SetApplicationFolderForTesting(TESSEL_PROGRAM_FOLDER);
    w = CanvasWindow();
  }
  void TearDown() override {
    // A test may already have closed the window, so it is closed only while open.
    if (w && w->IsOpen()) w->CloseWindow();
    w.reset();
    Bundle::ForgetForTesting();
    SetApplicationFolderForTesting("");
  }

  std::shared_ptr<class CanvasWindow> w;
};

// While the window is open the accessor hands back the same one; once closed, it builds another.
TEST_F(CanvasWindowTest, AccessorBuildsOneOpenWindowAndANewOneAfterClosing) {
  EXPECT_EQ(CanvasWindow(), w);
  EXPECT_TRUE(w->IsOpen());
  EXPECT_EQ(w->Title(), "Tessel 5.5 - Untitled");
  EXPECT_EQ(w->Width(), 1024);
  EXPECT_EQ(w->Height(), 768);
  // No smaller than the design.
  w->SetBounds(w->Left(), w->Top(), 500, 400);
  EXPECT_EQ(w->Width(), 1024);
  EXPECT_EQ(w->Height(), 768);

  // MagBtn[1] is switched off before closing, so the new window's true value shows it was built
  // afresh and not reused.
  w->MagBtn[1]->SetValue(false);
  w->CloseWindow();
  std::shared_ptr<class CanvasWindow> again = CanvasWindow();
  EXPECT_NE(again, w);
  EXPECT_TRUE(again->IsOpen());
  EXPECT_TRUE(again->MagBtn[1]->Value()) << "a new window starts from the design again";
  // The fixture takes the new window so TearDown closes it.
  w = again;
}

// The name and index of a row, as a failure names it.
std::string Key(std::string_view name, std::int32_t index) {
  // A single control keeps its bare name; an array element gets its index, so MagBtn at 3 reads
  // "MagBtn(3)".
  return index == kNoIndex ? std::string(name) : std::string(name) + "(" + std::to_string(index) + ")";
}

// The object a row's member holds in the window: the control, the array's element or
// the engine.
const Object* HeldBy(const class CanvasWindow& w, const form::Row& row) {
  // row.member is a variant of pointers to members. Members that answer at(0) are treated as
  // arrays and give the element at row.index; any other member is a single pointer and gives what
  // it holds.
  return std::visit(
      [&](auto member) -> const Object* {
        if constexpr (requires { (w.*member).at(0); }) {
          const auto& elements = w.*member;
          const auto at = static_cast<std::size_t>(row.index);
          // An index past the array gives null, so the comparison fails naming the row rather than
          // reading out of range.
          return at < elements.size() ? elements[at].get() : nullptr;
        } else {
          return (w.*member).get();
        }
      },
      row.member);
}

TEST_F(CanvasWindowTest, EveryControlIsMadeRegisteredAndPlaced) {
  const FormControls& controls = w->Controls();
  // Every row of the form is made once, in the rows' order, registered under its
  // name and index and held by its member.
  const auto rows = form::CanvasWindowRows();
  const auto& entries = controls.Entries();
  // Row i must match entry i by key. If Find returns an entry other than entries[i], the same name
  // and index were registered twice.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string key = Key(rows[i].name, rows[i].index);
    ASSERT_LT(i, entries.size()) << key << " is not made";
    EXPECT_EQ(Key(entries[i].name, entries[i].index), key) << "made in place of row " << i;
    const FormControls::Entry* found = controls.Find(rows[i].name, rows[i].index);
    ASSERT_NE(found, nullptr) << key << " is not registered";
    EXPECT_EQ(found, &entries[i]) << key << " is registered twice";
    EXPECT_EQ(found->object.get(), HeldBy(*w, rows[i])) << key << " is not what its member holds";
  }
  // Entries beyond the rows were made with no row to account for them.
  for (std::size_t i = rows.size(); i < entries.size(); ++i)
    ADD_FAILURE() << Key(entries[i].name, entries[i].index) << " is made without a row";

  // By class, as the window declares them: the design's own counts.
  std::map<std::string, int> byClass;
  for (const auto& e : controls.Entries()) {
    const Object* o = e.object.get();
    // The first matching cast wins, so a class deriving from two of these counts under the earlier
    // one. Anything matching none is counted as a separator, so a new control class would show up
    // in that count.
    const char* kind = dynamic_cast<const mUserInterfaceIcon*>(o) ? "icon"
                       : dynamic_cast<const mMaterialControl*>(o) ? "strip"
                       : dynamic_cast<const mSlider2*>(o)         ? "slider"
                       : dynamic_cast<const mRenderer*>(o)        ? "view"
                       : dynamic_cast<const BevelButton*>(o)      ? "bevel"
                       : dynamic_cast<const StaticText*>(o)       ? "label"
                       : dynamic_cast<const TextField*>(o)        ? "field"
                       : dynamic_cast<const CheckBox*>(o)         ? "check"
                       : dynamic_cast<const GroupBox*>(o)         ? "group"
                       : dynamic_cast<const Rectangle*>(o)        ? "rect"
                       : dynamic_cast<const Canvas*>(o)           ? "canvas"
                       : dynamic_cast<const iDrawingTool*>(o)     ? "engine"
                                                                  : "separator";
    ++byClass[kind];
  }
  // These sum to 153 entries, which must equal the number of rows checked above.
  const std::map<std::string, int> expected = {
      {"bevel", 43}, {"label", 26}, {"icon", 24},  {"separator", 10}, {"rect", 9}, {"field", 9}, {"strip", 7},
      {"check", 5},  {"canvas", 5}, {"slider", 4}, {"group", 2},      {"view", 1}, {"engine", 8}};
  EXPECT_EQ(byClass, expected);

  // Array elements know their index; lookups by name and index find the members.
  ASSERT_EQ(w->MagBtn.size(), 10u);
  for (std::int32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(controls.Get<BevelButton>("MagBtn", i), w->MagBtn[i]);
    // Array elements are FormElement wrappers that carry their own Index.
    auto* element = dynamic_cast<FormElement<BevelButton>*>(w->MagBtn[i].get());
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->Index, i);
  }
  // Captions do not rise with the index; element 1, reading "1", is the one that starts pressed
  // below.
  const char* byIndex[] = {".5", "1", "2", "3", "4", "5", "6", ".25", ".1", ".75"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(w->MagBtn[i]->Caption(), byIndex[i]);
  EXPECT_EQ(controls.Find("renderer")->index, kNoIndex);

  EXPECT_EQ(w->maintoolbtn[2]->HelpTag(), "Smear Tool");
  EXPECT_EQ(w->maintoolbtn[2]->Left(), 921);
  EXPECT_EQ(w->StaticText25->Text(), "\u00BA");
  EXPECT_EQ(w->StaticText25->TextSize(), 9);
  EXPECT_EQ(w->fliphorizontalbtn->TextSize(), 16);
  EXPECT_EQ(w->RepeatLastBtn->TextSize(), 10);
  EXPECT_EQ(w->shapesizebtn[0]->TextSize(), 8);
  EXPECT_EQ(w->RndPosition->Text(), "100");
  EXPECT_EQ(w->RndPosition->Alignment(), TextField::Align::Right);
  // Read as 698 wide and 530 high, as the resize test bears out by adding 200 and 100.
  EXPECT_EQ(w->renderer->Bounds(), (PixelRect{25, 22, 698, 530}));
  EXPECT_EQ(w->TwoColorSelector[1]->FillColor(), Color::FromValue(0xDCF0FF));
  EXPECT_EQ(w->LineColorChooser->FillColor(), Color::FromValue(0x000000));
  EXPECT_EQ(w->Slider_ShapeRotation->value, 50);
  EXPECT_EQ(w->Slider_ShapeRotation->maximum, 359);
  EXPECT_EQ(w->markersizeslider->controlBackgroundColor, Color::FromValue(0x9E9E9E));
  EXPECT_EQ(w->markersizeslider->sliderBackColor, Color::FromValue(0x006599));
  EXPECT_EQ(w->maskbtn->ButtonType(), BevelButton::Kind::Toggle);
  // On the window itself: the layout places it left of the 1-pixel separator at the
  // right edge, which could not show it.
  EXPECT_EQ(w->medseparator2->Container(), nullptr);
  EXPECT_EQ(w->TransparencyControl->Container(), nullptr);
  EXPECT_EQ(w->ColorControl->Container(), w->Rectangle2.get());
  EXPECT_EQ(w->shapetypebtn[0]->Container(), nullptr);
}

TEST_F(CanvasWindowTest, StartingChoicesAndHiddenControls) {
  // For each icon array, only the element at the paired index starts selected, and every element
  // starts alive.
  const std::pair<std::vector<std::shared_ptr<mUserInterfaceIcon>>*, std::size_t> selected[] = {
      {&w->maintoolbtn, 0},         {&w->drawtypebtn, 1},    {&w->linetypebtn, 0}, {&w->colortypebtn, 0},
      {&w->transparencytypebtn, 2}, {&w->outlinefillbtn, 1}, {&w->shapetypebtn, 0}};
  for (const auto& [array, chosen] : selected) {
    for (std::size_t i = 0; i < array->size(); ++i) {
      EXPECT_EQ((*array)[i]->selected, i == chosen) << w->Controls().Find((*array)[i].get())->name;
      EXPECT_TRUE((*array)[i]->alive);
    }
  }
  for (const auto& b : w->colortypebtn) EXPECT_EQ(b->bgColor, Color::FromValue(0x9F9F9F));
  for (const auto& b : w->transparencytypebtn) EXPECT_EQ(b->bgColor, Color::FromValue(0x9E9E9E));
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(w->MagBtn[i]->Value(), i == 1);
    EXPECT_EQ(w->linesizeBtn[i]->Value(), i == 0);
  }

  // The controls that start hidden, and only they.
  const std::set<const Control*> hidden = {
      w->BrushToolsGroup.get(), w->TwoColorSelector[0].get(), w->TwoColorSelector[1].get(), w->openclosedbtn.get(),
      w->linetypebtn[0].get(),  w->linetypebtn[1].get(),      w->linetypebtn[2].get()};
  for (const auto& e : w->Controls().Entries()) {
    // Entries without a control, such as the engines, have no visibility and are skipped.
    if (e.control) {
      EXPECT_EQ(e.control->Visible(), !hidden.count(e.control)) << e.name << e.index;
    }
  }
}

TEST_F(CanvasWindowTest, IconButtonsShowTheBundlePictures) {
  EXPECT_EQ(w->maintoolbtn[0]->nonSelectedState, Bundle::pencil());
  EXPECT_EQ(w->maintoolbtn[0]->selectedState, Bundle::pencilselected());
  EXPECT_EQ(w->maintoolbtn[4]->nonSelectedState, Bundle::marker());
  EXPECT_EQ(w->transparencytypebtn[1]->selectedState, Bundle::gradienttransparenciesselec());
  EXPECT_EQ(w->linetypebtn[2]->nonSelectedState, Bundle::line1());
  EXPECT_EQ(w->drawtypebtn[2]->nonSelectedState, Bundle::oval1());
  // Every icon control, not just the ones named above, must have both its normal and selected
  // pictures.
  for (const auto& e : w->Controls().Entries()) {
    if (auto* icon = dynamic_cast<const mUserInterfaceIcon*>(e.object.get())) {
      EXPECT_NE(icon->nonSelectedState, nullptr) << e.name << e.index;
      EXPECT_NE(icon->selectedState, nullptr) << e.name << e.index;
    }
  }
}

TEST_F(CanvasWindowTest, EventsAreBoundByName) {
  int bindings = 0;
  int bound = 0;
  for (const auto& e : w->Controls().Entries()) {
    // Each entry adds its binding count to the total; an entry with any binding counts once as
    // bound.
    bindings += e.bindings;
    bound += e.bindings > 0;
  }
  // The design's own counts of bindings and of controls bound. Which engine leaves an
  // event unbound, engine_list_test names.
  EXPECT_EQ(bindings, 140);
  // So 140 bindings spread over 109 controls, with some controls bound more than once.
  EXPECT_EQ(bound, 109);

  auto bindingsOf = [&](const Object* o) { return w->Controls().Find(o)->bindings; };
  EXPECT_EQ(bindingsOf(w->CurrentColorBox.get()), 3);
  EXPECT_EQ(bindingsOf(w->CurrentShapeBox.get()), 1);
  EXPECT_EQ(bindingsOf(w->TwoColorSelector[1].get()), 2);
  EXPECT_EQ(bindingsOf(w->renderer.get()), 4);
  EXPECT_EQ(bindingsOf(w->Rectangle5.get()), 0);
  // CurrentShapeBox has one binding, yet its MouseDown is empty, so that binding is to some other
  // event.
  EXPECT_FALSE(w->CurrentShapeBox->MouseDown);

  // A handler runs with the raising element at hand, and only while it runs.
  EXPECT_EQ(w->RaisingControl(), nullptr);
  EXPECT_TRUE(w->CurrentColorBox->MouseDown(1, 1));
  EXPECT_FALSE(w->RndColor[1]->KeyDown("a"));
  EXPECT_EQ(w->RaisingControl(), nullptr);
  EXPECT_EQ(w->RaisingIndex(), kNoIndex);
}

TEST_F(CanvasWindowTest, EnginesAreMembersFoundByNameAndBound) {
  const std::pair<const char*, std::shared_ptr<iDrawingTool>> engines[] = {
      {"NewCurveTool", w->NewCurveTool}, {"BrushTool", w->BrushTool},         {"OvalTool", w->OvalTool},
      {"SmearTool", w->SmearTool},       {"RoundRectTool", w->RoundRectTool}, {"RectTool", w->RectTool},
      {"FreeTool", w->FreeTool},         {"MarkerTool", w->MarkerTool}};
  for (const auto& [name, engine] : engines) {
    ASSERT_NE(engine, nullptr) << name;
    // Engines are registered under their names as objects but carry no control.
    EXPECT_EQ(dynamic_cast<iDrawingTool*>(w->Controls().Find(name)->object.get()), engine.get());
    EXPECT_EQ(w->Controls().Find(name)->control, nullptr);
  }
  // The brush engine is wrapped with its window and, being no array element, has no index.
  auto* brush = dynamic_cast<EngineInstance<mBrushPaintEngine>*>(w->BrushTool.get());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->Window(), w);
  EXPECT_EQ(brush->_Index(), kNoIndex);

  // Each engine's events bound by name are present after construction.
  EXPECT_TRUE(w->NewCurveTool->RefreshThisRect && w->NewCurveTool->NewShape && w->NewCurveTool->NewSelection);
  EXPECT_TRUE(w->BrushTool->UpdateDisplay && w->BrushTool->NewStroke);
  EXPECT_TRUE(w->FreeTool->UpdateDisplay && w->FreeTool->NewShape && w->FreeTool->NewSelection);
  EXPECT_TRUE(w->MarkerTool->UpdateDisplay && w->MarkerTool->NewStroke);
  EXPECT_TRUE(w->SmearTool->UpdateDisplay && w->SmearTool->NewStroke);
  EXPECT_FALSE(w->FreeTool->selecting);
  EXPECT_FALSE(w->BrushTool->hasMoved);
}

// Every item the window's enable event can make usable runs a handler of the window
// when chosen; a submenu header only opens its items.
TEST_F(CanvasWindowTest, EveryItemTheWindowEnablesHasAHandler) {
// The list macro expands each item name into a string_view literal with a trailing comma, filling
// the array.
#define TESSEL_MENU_ITEM_NAME(name) std::string_view{#name},
  const std::string_view enabled[] = {TESSEL_WINDOW_ENABLED_MENU_ITEMS(TESSEL_MENU_ITEM_NAME)};
#undef TESSEL_MENU_ITEM_NAME
  for (std::string_view name : enabled) {
    const MenuRow* row = nullptr;
    // Matching by SameMenuName keeps the last row that matches.
    for (const MenuRow& r : MenuTree())
      if (SameMenuName(r.name, name)) row = &r;
    ASSERT_NE(row, nullptr) << name << " is no item of the menus";
    // A submenu header only opens its items, so it needs no handler.
    if (IsSubmenuHeader(*row)) continue;
    EXPECT_NE(w->MenuHandlers().Find(name), nullptr) << "the window enables " << name << ", which has no handler";
  }
}

TEST_F(CanvasWindowTest, PanelFollowsTheRightEdgeAndParkedControlsStayOutside) {
  // The window grows by 200 x 100. The renderer grows by the same, from 698 x 530 to 898 x 630,
  // and the panel moves with the right edge.
  w->SetBounds(w->Left(), w->Top(), 1224, 868);
  EXPECT_EQ(w->RepeatLastBtn->Left(), 1123);
  EXPECT_EQ(w->RepeatLastBtn->Top(), 674);
  EXPECT_EQ(w->maintoolbtn[0]->Left(), 989);
  EXPECT_EQ(w->maintoolbtn[0]->Top(), 10);
  EXPECT_EQ(w->renderer->Width(), 898);
  EXPECT_EQ(w->renderer->Height(), 630);
  // Parked controls keep a left edge at or past the window's width, so they stay out of view at
  // any size.
  EXPECT_GE(w->shapetypebtn[0]->Left(), w->Width());
  EXPECT_GE(w->RepeatStrokeBtn->Left(), w->Width());
  EXPECT_GE(w->MarkerBox->Left(), w->Width());
  // Content of a group follows it.
  EXPECT_EQ(w->markersizeslider->Left() - w->MarkerBox->Left(), 29);
}

TEST_F(CanvasWindowTest, StripsAreWhatTheApplicationObjectReaches) {
  // The application reaches the strips through the services interface, which must give the very
  // controls the window holds.
  CanvasWindowServices& services = *w;
  EXPECT_EQ(services.ColorControl(), w->ColorControl);
  EXPECT_EQ(services.PictureControl(), w->PictureControl);
  EXPECT_EQ(services.BrushControl(), w->BrushControl);
  EXPECT_EQ(services.GetWindow().get(), static_cast<Window*>(w.get()));
}

TEST_F(CanvasWindowTest, TheCoordinateWindowFindsItsSideOfTheWindow) {
  std::shared_ptr<CanvasWindowServices> services = w;
  // The window also implements IndicatorServices, so a cast from its services pointer finds it.
  auto side = std::dynamic_pointer_cast<IndicatorServices>(services);
  ASSERT_TRUE(side);
  EXPECT_EQ(side->Renderer(), w->renderer);
  side->SetIndicatorVisible(true);
  EXPECT_TRUE(w->indicatorVisible);
  side->SetIndicatorVisible(false);
  EXPECT_FALSE(w->indicatorVisible);
  // The pointer position is the window's own mouse position.
  EXPECT_EQ(side->PointerX(), w->MouseX());
}

}  // namespace
}  // namespace tessel
