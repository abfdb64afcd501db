/*
 * Checks that a ScriptedResponder, installed through ResponderScope, answers modal calls from
 * queued answers taken in order of the calls, and records each request with its words. A call that
 * finds no answer is counted as unanswered and gets the cautious reply: Cancel or No where
 * offered, a refusal for pickers and file dialogs. Message boxes may also be scripted to be
 * dismissed, which yields the caller's stated dismissal answer or is refused for a box without
 * one. Beeps are counted, the clipboard keeps a copy of the picture, and nested scopes put back
 * the outer responder.
 */
#include <gtest/gtest.h>

#include "platform/answers/modal.h"
#include "platform/answers/scripted_responder.h"
#include "platform/files/folder_item.h"
#include "platform/pictures/picture.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

TEST(ScriptedResponder, RecordsMessageBoxesAndGivesTheScriptedAnswers) {
  auto script = std::make_shared<ScriptedResponder>();
  ResponderScope use(script);
  // Answers are used up in call order: the first box gets OK, the second Yes.
  script->AnswerMessageBox(kMsgBoxResultOK);
  script->AnswerMessageBox(kMsgBoxResultYes);

  EXPECT_EQ(MsgBox("This cannot be undone. Go on?", kMsgBoxOKCancel + kMsgBoxStopIcon), kMsgBoxResultOK);
  EXPECT_EQ(MsgBox("Save changes?", kMsgBoxYesNo, "Quit"), kMsgBoxResultYes);
  ASSERT_EQ(script->MessageBoxes().size(), 2u);
  const auto& first = script->MessageBoxes()[0];
  EXPECT_EQ(first.request.text, "This cannot be undone. Go on?");
  // The code kMsgBoxOKCancel + kMsgBoxStopIcon is recorded split into buttons and icon. A box with
  // no title records an empty one.
  EXPECT_EQ(first.request.buttons, kMsgBoxOKCancel);
  EXPECT_EQ(first.request.icon, kMsgBoxStopIcon);
  EXPECT_EQ(first.request.title, "");
  EXPECT_EQ(first.answer, kMsgBoxResultOK);
  EXPECT_EQ(script->MessageBoxes()[1].request.icon, 0);
  EXPECT_EQ(script->MessageBoxes()[1].request.title, "Quit");
  EXPECT_EQ(script->Unanswered(), 0);
}

TEST(ScriptedResponder, UnscriptedCallsGetTheCautiousAnswer) {
  auto script = std::make_shared<ScriptedResponder>();
  ResponderScope use(script);
  struct Case {
    int code, answer;
  };
  for (const Case c :
       {Case{kMsgBoxOK, kMsgBoxResultOK}, Case{kMsgBoxOKCancel + kMsgBoxStopIcon, kMsgBoxResultCancel},
        Case{kMsgBoxYesNo + kMsgBoxStopIcon, kMsgBoxResultNo}, Case{kMsgBoxYesNoCancel, kMsgBoxResultCancel}})
    EXPECT_EQ(MsgBox("?", c.code), c.answer) << c.code;
  EXPECT_FALSE(SelectFolder());
  Color colour(1, 2, 3);
  EXPECT_FALSE(SelectColor(colour, "Please, select a flat color..."));
  EXPECT_EQ(colour, Color(1, 2, 3));
  // Six calls went unanswered: four boxes, SelectFolder and SelectColor. The refused colour pick
  // leaves the colour as it was.
  EXPECT_EQ(script->Unanswered(), 6);
}

// A scripted dismissal answers as the box says closing it without a button does; a
// box that cannot be closed so keeps waiting for the next answer.
TEST(ScriptedResponder, ADismissedMessageBoxAnswersItsDismissal) {
  auto script = std::make_shared<ScriptedResponder>();
  ResponderScope use(script);
  // Four dismissals are queued, then Yes. The fourth box, a Yes/No with no dismissal answer,
  // refuses its dismissal and takes the Yes, so every queued entry is used.
  for (int i = 0; i < 4; ++i) script->DismissMessageBox();
  script->AnswerMessageBox(kMsgBoxResultYes);
  // With no dismissal argument, an OK/Cancel box dismissed answers Cancel.
  EXPECT_EQ(MsgBox("Erase?", kMsgBoxOKCancel), kMsgBoxResultCancel);
  EXPECT_EQ(MsgBox("Quit?", kMsgBoxYesNo, {}, kMsgBoxResultCancel), kMsgBoxResultCancel);
  EXPECT_EQ(MsgBox("Abort quitting?", kMsgBoxYesNo, {}, kMsgBoxResultYes), kMsgBoxResultYes);
  EXPECT_EQ(MsgBox("Replace it?", kMsgBoxYesNo), kMsgBoxResultYes);
  const auto& boxes = script->MessageBoxes();
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_EQ(boxes[1].request.dismissal, kMsgBoxResultCancel);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(boxes[i].dismissed) << i;
    EXPECT_EQ(boxes[i].refusedDismissals, 0) << i;
  }
  EXPECT_FALSE(boxes[3].dismissed);
  EXPECT_EQ(boxes[3].refusedDismissals, 1);
  EXPECT_EQ(script->Unanswered(), 0);

  // Unanswered, a box is dismissed when it can be.
  EXPECT_EQ(MsgBox("Quit?", kMsgBoxYesNo, {}, kMsgBoxResultCancel), kMsgBoxResultCancel);
  EXPECT_EQ(script->Unanswered(), 1);
}

TEST(ScriptedResponder, RecordsFileDialogsWithTheirWords) {
  auto script = std::make_shared<ScriptedResponder>();
  ResponderScope use(script);
  auto chosen = std::make_shared<FolderItem>("/tmp/picture.tsf");
  script->AnswerFileDialog(chosen);
  // A null answer stands for a cancelled dialog, which GetOpenFolderItem receives here.
  script->AnswerFileDialog(nullptr);

  SaveAsDialog dialog;
  dialog.Title = "Save Picture";
  dialog.PromptText = "Enter a filename";
  dialog.SuggestedFileName = "Untitled";
  dialog.ActionButtonCaption = "Save";
  dialog.InitialDirectory = std::make_shared<FolderItem>("/tmp");
  EXPECT_EQ(dialog.ShowModal(), chosen);
  EXPECT_FALSE(GetOpenFolderItem());
  ASSERT_EQ(script->FileDialogs().size(), 2u);
  const FileDialog& shown = script->FileDialogs()[0];
  EXPECT_EQ(shown.Kind, FileDialogKind::Save);
  EXPECT_EQ(shown.Title, "Save Picture");
  EXPECT_EQ(shown.PromptText, "Enter a filename");
  EXPECT_EQ(shown.SuggestedFileName, "Untitled");
  EXPECT_EQ(shown.ActionButtonCaption, "Save");
  // InitialDirectory is compared as the same shared pointer.
  EXPECT_EQ(shown.InitialDirectory, dialog.InitialDirectory);
  EXPECT_EQ(script->FileDialogs()[1].Kind, FileDialogKind::Open);
}

TEST(ScriptedResponder, ColourPickerBeepAndClipboard) {
  auto script = std::make_shared<ScriptedResponder>();
  ResponderScope use(script);
  script->AnswerColorPicker(Color(10, 20, 30));
  Color colour(255, 0, 0);
  EXPECT_TRUE(SelectColor(colour, "Please, select a flat color..."));
  EXPECT_EQ(colour, Color(10, 20, 30));
  ASSERT_EQ(script->ColorPickers().size(), 1u);
  EXPECT_EQ(script->ColorPickers()[0].first, "Please, select a flat color...");
  // The record holds the title and the colour passed in, before the answer replaced it.
  EXPECT_EQ(script->ColorPickers()[0].second, Color(255, 0, 0));

  Beep();
  Beep();
  EXPECT_EQ(script->Beeps(), 2);

  Clipboard clipboard;
  EXPECT_FALSE(clipboard.PictureAvailable());
  EXPECT_FALSE(clipboard.Picture());
  auto picture = Picture::New(8, 6);
  picture->SetPixel(2, 3, Color(0, 128, 0));
  clipboard.SetPicture(*picture);
  // Changing the pixel after SetPicture must not reach what is pasted.
  picture->SetPixel(2, 3, Color(0, 0, 0));  // the clipboard holds a copy
  EXPECT_TRUE(clipboard.PictureAvailable());
  auto pasted = clipboard.Picture();
  ASSERT_TRUE(pasted);
  EXPECT_NE(pasted, picture);
  EXPECT_EQ(pasted->Width(), 8);
  EXPECT_EQ(pasted->Pixel(2, 3), Color(0, 128, 0));
}

TEST(ScriptedResponder, ExportWritesThePictureWhereAndHowTheUserChose) {
  auto script = std::make_shared<ScriptedResponder>();
  ResponderScope use(script);
  testing::TempFolder dir;
  auto picture = Picture::New(8, 6);
  picture->SetPixel(1, 1, Color(255, 0, 0));
  // The choice pairs the file with the format "bmp", which the file's "BM" start confirms.
  script->AnswerExportDialog(ExportChoice{std::make_shared<FolderItem>(dir / "out.bmp"), "bmp"});
  script->AnswerExportDialog(std::nullopt);

  EXPECT_TRUE(ExportPicture(*picture, "Untitled"));
  EXPECT_EQ(dir.ReadFile("out.bmp").substr(0, 2), "BM");
  auto back = FolderItem(dir / "out.bmp").OpenAsPicture();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Pixel(1, 1), Color(255, 0, 0));
  EXPECT_FALSE(ExportPicture(*picture));  // cancelled
  // The second export meets the queued nullopt and is cancelled. Each call records its suggested
  // name, empty when none was given.
  EXPECT_EQ(script->ExportDialogs(), (std::vector<std::string>{"Untitled", ""}));
}

TEST(ScriptedResponder, ScopePutsBackThePreviousResponder) {
  auto outer = std::make_shared<ScriptedResponder>();
  ResponderScope useOuter(outer);
  {
    auto inner = std::make_shared<ScriptedResponder>();
    // The inner scope's beep reaches only inner; once it ends, beeps reach outer again.
    ResponderScope useInner(inner);
    Beep();
    EXPECT_EQ(inner->Beeps(), 1);
  }
  Beep();
  EXPECT_EQ(outer->Beeps(), 1);
}

}  // namespace
}  // namespace tessel
