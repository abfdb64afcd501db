/*
 * Tests the table of bundled pictures and the Bundle accessors that load those pictures from the
 * Resources of the application folder and keep them once loaded. Each test starts with Bundle's
 * store emptied and the application folder set to the program folder, and ends by emptying both
 * again, so no picture loaded in one test reaches the next. A test that must remove or break a
 * file points the application folder at a temporary folder holding copies of only the files it
 * names. IndexOf turns a name into a table index, and Load takes such an index, which ties the
 * accessors, the table and the files together.
 */
#include "app/bundle_pictures.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/files/application_folder.h"
#include "platform/pictures/picture.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

// The program folder whose Resources hold the real picture files; the copies made for a test are
// taken from here.
const fs::path kProgramFolder = TESSEL_PROGRAM_FOLDER;

class BundlePicturesTest : public ::testing::Test {
 protected:
  // The store is emptied before the folder is set, so every accessor called in the test reads its
  // file from that folder and not from an earlier test.
  void SetUp() override {
    Bundle::ForgetForTesting();
    SetApplicationFolderForTesting(kProgramFolder.string());
  }
  // Both are reset, so later suites start with nothing kept and no folder forced on them.
  void TearDown() override {
    Bundle::ForgetForTesting();
    SetApplicationFolderForTesting("");
  }

  // A program folder of our own whose Resources hold copies of the named files.
  void UseOwnFolder(std::initializer_list<const char*> files) {
    // This test's own folder has no Resources until now; create_directory reports an existing
    // folder rather than failing.
    fs::create_directory(own_.Path() / "Resources");
    for (const char* file : files) CopyIn(file);
    // The folder is switched only after the copies are in place, so no accessor can see a
    // half-filled Resources.
    SetApplicationFolderForTesting(own_.Path().string());
  }
  // copy_file with default options fails when the target exists, so each file can be copied in at
  // most once per test.
  void CopyIn(const char* file) {
    fs::copy_file(kProgramFolder / "Resources" / file, own_.Path() / "Resources" / file);
  }

  // Made fresh for each test, since the fixture is built anew for every test.
  testing::TempFolder own_;
};

// A linear search by name; on an unknown name it records a failure and returns files.size(), one
// past the last entry, instead of stopping the test.
std::size_t IndexOf(std::string_view name) {
  const auto files = BundlePictureFiles();
  for (std::size_t i = 0; i < files.size(); ++i)
    if (files[i].name == name) return i;
  ADD_FAILURE() << "no entry " << name;
  return files.size();
}

// Every file name is the entry's name plus ".png", save for the five listed exceptions.
TEST_F(BundlePicturesTest, FileNamesFollowTheAccessorsWithTheirExceptions) {
  const auto files = BundlePictureFiles();
  // The design's own count of the program's pictures.
  EXPECT_EQ(files.size(), 51u);
  // One picture is a JPEG, two entries drop the trailing digit of their name, and the two marker
  // icons have no extension at all.
  const std::pair<std::string_view, std::string_view> exceptions[] = {
      {"Nubes", "Nubes.jpg"},
      {"line1", "line.png"},
      {"oval1", "oval.png"},
      {"marker", "marker"},
      {"markerselected", "markerselected"},
  };
  for (const BundlePictureFile& entry : files) {
    // For "brush" this gives "brush.png"; for "line1" the exception loop replaces it with
    // "line.png".
    std::string expected = std::string(entry.name) + ".png";
    for (const auto& [name, file] : exceptions)
      if (entry.name == name) expected = file;
    EXPECT_EQ(entry.file, expected) << entry.name;
  }
  // The shortened entry name keeps the same shortened stem in its file name.
  EXPECT_EQ(files[IndexOf("gradienttransparenciesselec")].file, "gradienttransparenciesselec.png");
}

// Every table entry must load by index and match the width and height the table gives for it.
TEST_F(BundlePicturesTest, EveryPictureLoadsAtItsSize) {
  const auto files = BundlePictureFiles();
  for (std::size_t i = 0; i < files.size(); ++i) {
    auto picture = Bundle::Load(i);
    ASSERT_TRUE(picture) << files[i].file;
    EXPECT_EQ(picture->Width(), files[i].width) << files[i].file;
    EXPECT_EQ(picture->Height(), files[i].height) << files[i].file;
  }
  // The buttons' sizes: tools 40, figure kinds 30, the rest 25.
  EXPECT_EQ(files[IndexOf("markerselected")].width, 40);
  EXPECT_EQ(files[IndexOf("oval1")].width, 30);
  EXPECT_EQ(files[IndexOf("yellowdisc")].width, 25);
}

// Each of the 51 accessors must return a picture, the same object on a second call, and the same
// object Load gives for its table index, so accessor and table share one stored slot.
TEST_F(BundlePicturesTest, EachAccessorHandsOutItsOwnCachedPicture) {
  using Accessor = std::shared_ptr<Picture> (*)();
  const std::pair<Accessor, std::string_view> accessors[] = {
      {Bundle::Nubes, "Nubes"},
      {Bundle::filecolors, "filecolors"},
      {Bundle::filecolorsselected, "filecolorsselected"},
      {Bundle::closed, "closed"},
      {Bundle::filetransparencies, "filetransparencies"},
      {Bundle::filetransparenciesselected, "filetransparenciesselected"},
      {Bundle::filloutline, "filloutline"},
      {Bundle::filloutlineselected, "filloutlineselected"},
      {Bundle::flatcolors, "flatcolors"},
      {Bundle::flatcolorsselected, "flatcolorsselected"},
      {Bundle::flattransparencies, "flattransparencies"},
      {Bundle::flattransparenciesselected, "flattransparenciesselected"},
      {Bundle::gradientcolors, "gradientcolors"},
      {Bundle::gradientcolorsselected, "gradientcolorsselected"},
      {Bundle::gradienttransparencies, "gradienttransparencies"},
      {Bundle::gradienttransparenciesselec, "gradienttransparenciesselec"},
      {Bundle::line1, "line1"},
      {Bundle::lineselected, "lineselected"},
      {Bundle::onepoint, "onepoint"},
      {Bundle::onepointselected, "onepointselected"},
      {Bundle::outline, "outline"},
      {Bundle::outlineselected, "outlineselected"},
      {Bundle::shapeobject, "shapeobject"},
      {Bundle::shapeobjectselected, "shapeobjectselected"},
      {Bundle::shapepict, "shapepict"},
      {Bundle::shapepictselected, "shapepictselected"},
      {Bundle::twopoint, "twopoint"},
      {Bundle::twopointselected, "twopointselected"},
      {Bundle::brush, "brush"},
      {Bundle::brushselected, "brushselected"},
      {Bundle::pencil, "pencil"},
      {Bundle::pencilselected, "pencilselected"},
      {Bundle::scissors, "scissors"},
      {Bundle::scissorsselected, "scissorsselected"},
      {Bundle::whitedisc, "whitedisc"},
      {Bundle::yellowdisc, "yellowdisc"},
      {Bundle::drop, "drop"},
      {Bundle::dropselected, "dropselected"},
      {Bundle::curve, "curve"},
      {Bundle::curveselected, "curveselected"},
      {Bundle::free, "free"},
      {Bundle::freeselected, "freeselected"},
      {Bundle::oval1, "oval1"},
      {Bundle::ovalselected, "ovalselected"},
      {Bundle::roundrect, "roundrect"},
      {Bundle::roundrectselected, "roundrectselected"},
      {Bundle::square, "square"},
      {Bundle::squareselected, "squareselected"},
      {Bundle::open, "open"},
      {Bundle::marker, "marker"},
      {Bundle::markerselected, "markerselected"},
  };
  // The list must cover the whole table, so an entry added without an accessor listed here fails
  // this check.
  ASSERT_EQ(std::size(accessors), BundlePictureFiles().size());
  for (const auto& [accessor, name] : accessors) {
    auto first = accessor();
    ASSERT_TRUE(first) << name;
    // shared_ptr equality compares addresses, so this demands the very object, not an equal copy.
    EXPECT_EQ(accessor(), first) << name << ": the very same object";
    EXPECT_EQ(Bundle::Load(IndexOf(name)), first) << name << ": its own slot";
  }
}

// After the first load the file is deleted; a second call still returning the same object shows
// the file is not read again.
TEST_F(BundlePicturesTest, ALoadedPictureIsKeptWithoutReadingTheFileAgain) {
  UseOwnFolder({"brush.png"});
  auto first = Bundle::brush();
  ASSERT_TRUE(first);
  fs::remove(own_.Path() / "Resources" / "brush.png");
  EXPECT_EQ(Bundle::brush(), first);
}

// A missing file is not remembered as missing: after copying it in, the next call loads it, and
// from then on that object is kept.
TEST_F(BundlePicturesTest, AMissingFileGivesNothingUntilItIsPutInPlace) {
  UseOwnFolder({});
  EXPECT_FALSE(Bundle::brush());
  EXPECT_FALSE(Bundle::brush());
  CopyIn("brush.png");
  auto loaded = Bundle::brush();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(Bundle::brush(), loaded);
}

TEST_F(BundlePicturesTest, NoResourcesFolderOrAFileThatIsNoPictureGivesNothing) {
  // The test's own folder has no Resources yet at this point.
  SetApplicationFolderForTesting(own_.Path().string());
  EXPECT_FALSE(Bundle::Nubes());
  UseOwnFolder({});
  // The marker file exists with the right name but holds only text.
  own_.WriteFile("Resources/marker", "not a picture at all");
  EXPECT_FALSE(Bundle::marker());
  // Load with an index one past the last entry must give nothing as well.
  EXPECT_FALSE(Bundle::Load(BundlePictureFiles().size())) << "an index past the table";
}

// Each listed pair must differ in more than one pixel in twenty.
TEST_F(BundlePicturesTest, SelectedIconsDifferFromTheirNormalTwins) {
  const std::pair<std::string_view, std::string_view> pairs[] = {
      {"pencil", "pencilselected"}, {"marker", "markerselected"},
      {"oval1", "ovalselected"},    {"line1", "lineselected"},
      {"whitedisc", "yellowdisc"},  {"gradienttransparencies", "gradienttransparenciesselec"},
      {"open", "closed"},
  };
  for (const auto& [normal, selected] : pairs) {
    auto a = Bundle::Load(IndexOf(normal));
    auto b = Bundle::Load(IndexOf(selected));
    ASSERT_TRUE(a && b) << normal;
    int differing = 0;
    for (int y = 0; y < a->Height(); ++y)
      for (int x = 0; x < a->Width(); ++x) differing += a->Pixel(x, y) != b->Pixel(x, y);
    // Integer division: a 40 by 40 pair has 1600 pixels, so more than 80 must differ; a 25 by 25
    // pair has 625, so more than 31.
    EXPECT_GT(differing, a->Width() * a->Height() / 20) << normal << " / " << selected;
  }
  // The fill button's pair shows a white disc and a yellow one.
  EXPECT_EQ(Bundle::whitedisc()->Pixel(12, 12), RGB(255, 255, 255));
  // The yellow is checked by bounds on each channel, not one exact value.
  const Color yellow = Bundle::yellowdisc()->Pixel(12, 12);
  EXPECT_GT(yellow.red, 200);
  EXPECT_GT(yellow.green, 180);
  EXPECT_LT(yellow.blue, 100);
}

}  // namespace
}  // namespace tessel
