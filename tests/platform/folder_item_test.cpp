/*
 * Checks FolderItem against real files in temporary folders: path and family queries, listing
 * order, the application folder, opening and saving pictures, and binary and text streams. Fixture
 * gives every picture test the same small image, and PngClaiming forges valid PNGs whose header
 * claims another size, to test the size limits on opening. UnwritableFolder and a lowered
 * file-size limit make saves fail, so the tests can check that a failed or abandoned write leaves
 * the old file and no stray file behind. Each test builds its own TempFolder; the
 * application-folder and memory tests set process-wide state and undo it before they end.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/files/application_folder.h"
#include "platform/files/binary_stream.h"
#include "platform/files/export_format.h"
#include "platform/files/folder_item.h"
#include "platform/files/natural_order.h"
#include "platform/files/text_input_stream.h"
#include "platform/files/text_output_stream.h"
#include "platform/pictures/picture.h"
#include "platform/runtime/memory_budget.h"
#include "platform/runtime/memory_reserve.h"
#include "support/address_space_cap.h"
#include "support/image_density.h"
#include "support/temp_folder.h"

namespace tessel {
namespace {

using testing::TempFolder;

// An 8 x 6 picture with a red, a green and a blue pixel.
std::shared_ptr<Picture> Fixture() {
  auto p = Picture::New(8, 6);
  // Three corners of the 8 x 6 grid get a colour each; the other pixels keep what Picture::New
  // gives them, which the open test reads back as white at (4, 4).
  p->SetPixel(0, 0, Color(255, 0, 0));
  p->SetPixel(7, 0, Color(0, 255, 0));
  p->SetPixel(3, 5, Color(0, 0, 255));
  return p;
}

// Bitwise CRC-32 as PNG chunks use it: each byte is XORed in, then eight shifts. 0u - (crc & 1u)
// is all ones when the low bit is set and zero otherwise, so the polynomial is XORed in only on a
// set bit.
std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    crc ^= b;
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Writes value most significant byte first, as PNG stores its integers; bytes must already hold at
// + 4 bytes.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// A valid PNG whose header claims another size (its CRC mended to match).
std::string PngClaiming(const TempFolder& dir, std::uint32_t width, std::uint32_t height) {
  // The real file gives a well-formed PNG; only its header fields are changed afterwards.
  FolderItem(dir / "real.png").SaveAsPicture(*Fixture());
  std::string png = dir.ReadFile("real.png");
  // After the 8-byte signature come IHDR's 4-byte length and 4-byte type, so width starts at 16
  // and height at 20.
  PutBigEndian(png, 16, width);
  PutBigEndian(png, 20, height);
  // IHDR's CRC covers its type and 13 data bytes, 17 bytes from offset 12, and sits right after
  // them at 12 + 17 = 29; without it the file would fail as corrupt rather than as too large.
  PutBigEndian(png, 29, Crc32(png.substr(12, 17)));
  return png;
}

TEST(FolderItem, NamesAndFamily) {
  TempFolder dir;
  dir.WriteFile("cat.tsf", "x");
  FolderItem file(dir / "cat.tsf");
  EXPECT_EQ(file.Name(), "cat.tsf");
  EXPECT_EQ(file.DisplayName(), "cat");
  EXPECT_TRUE(file.Exists());
  EXPECT_FALSE(file.Directory());
  EXPECT_EQ(file.AbsolutePath(), dir / "cat.tsf");
  auto parent = file.Parent();
  ASSERT_TRUE(parent);
  EXPECT_TRUE(parent->Directory());
  // A folder's path ends in a slash, so a child's name can be appended directly.
  EXPECT_EQ(parent->AbsolutePath(), dir.Path().string() + "/");  // a name can follow it
  EXPECT_EQ(parent->Child("cat.tsf")->AbsolutePath(), file.AbsolutePath());
  auto missing = parent->Child("0001");
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing->Exists());
  EXPECT_EQ(missing->DisplayName(), "0001");
  // The empty name, dot entries and names with a slash are refused, so Child never leaves its
  // folder.
  for (const char* bad : {"", ".", "..", "a/b"}) EXPECT_FALSE(parent->Child(bad)) << bad;
  EXPECT_FALSE(file.Child("x"));  // a file has no children
  // The root has no parent.
  EXPECT_FALSE(FolderItem("/").Parent());
}

TEST(FolderItem, ItemsComeInNumericOrderFromOne) {
  TempFolder dir;
  for (const char* name : {"a", "00100", "0099", "0001", ".hidden"}) dir.WriteFile(name, "x");
  std::filesystem::create_directory(dir.Path() / "B folder");
  FolderItem folder(dir.Path().string());
  // Five items: dot files are not listed, and the subfolder counts.
  ASSERT_EQ(folder.Count(), 5);
  std::vector<std::string> names;
  for (int i = 1; i <= folder.Count(); ++i) names.push_back(folder.Item(i)->Name());
  // Digit runs compare by value (99 before 100), and "a" before "B folder" shows letters compare
  // without regard to case.
  EXPECT_EQ(names, (std::vector<std::string>{"0001", "0099", "00100", "a", "B folder"}));
  // Items are numbered from 1; 0 and one past Count give nothing.
  EXPECT_FALSE(folder.Item(0));
  EXPECT_FALSE(folder.Item(6));
}

TEST(NaturalOrder, ComparesDigitRunsByValue) {
  struct Case {
    const char *a, *b;
  };
  // Each pair is checked both ways, so ties would fail. "0099" before "099" shows that equal
  // values still get a fixed order, and "a2b" before "a10" shows the run 2 against 10 decides
  // before the later letter.
  for (const Case c : {Case{"0099", "00100"}, Case{"file9", "file10"}, Case{"0001", "a"}, Case{"Apple", "banana"},
                       Case{"x", "x1"}, Case{"0099", "099"}, Case{"a2b", "a10"}}) {
    EXPECT_TRUE(NaturalLess(c.a, c.b)) << c.a << " < " << c.b;
    EXPECT_FALSE(NaturalLess(c.b, c.a)) << c.b << " !< " << c.a;
  }
  EXPECT_FALSE(NaturalLess("same", "same"));
}

TEST(FolderItem, GetFolderItemStartsInTheApplicationFolder) {
  TempFolder dir;
  std::filesystem::create_directory(dir.Path() / "Colors");
  // Points the application folder at dir; the empty path at 425 restores the usual one, which the
  // last check tells apart.
  SetApplicationFolderForTesting(dir.Path().string());
  EXPECT_EQ(ApplicationFolder()->AbsolutePath(), dir.Path().string() + "/");
  EXPECT_EQ(GetFolderItem("")->AbsolutePath(), dir.Path().string() + "/");
  EXPECT_TRUE(GetFolderItem("Colors")->Directory());
  EXPECT_EQ(GetFolderItem("Colors/0001")->AbsolutePath(), dir / "Colors/0001");
  // A missing parent folder gives no item, while a missing file in an existing folder does (422).
  EXPECT_FALSE(GetFolderItem("Nowhere/0001"));  // no folder to hold it
  EXPECT_EQ(GetFolderItem(dir / "Colors")->Name(), "Colors");
  SetApplicationFolderForTesting("");
  EXPECT_NE(ApplicationFolder()->AbsolutePath(), dir.Path().string() + "/");
}

TEST(FolderItem, OpenAsPictureDecidesByContent) {
  TempFolder dir;
  auto picture = Fixture();
  ASSERT_TRUE(FolderItem(dir / "a.png").SaveAsPicture(*picture));
  ASSERT_TRUE(FolderItem(dir / "photo").SaveAsJPEG(*picture));  // no extension
  dir.WriteFile("notes.png", "just some text\n");
  // 100000 exceeds the limit for one side. 20000 by 20000 has each side allowed but 400 million
  // pixels, which is refused.
  dir.WriteFile("huge.png", PngClaiming(dir, 100000, 100000));
  dir.WriteFile("too-many-pixels.png", PngClaiming(dir, 20000, 20000));  // each side allowed
  // 60 bytes keeps the header but cuts off the image data.
  dir.WriteFile("cut.png", dir.ReadFile("a.png").substr(0, 60));

  auto png = FolderItem(dir / "a.png").OpenAsPicture();
  ASSERT_TRUE(png);
  EXPECT_EQ(png->Width(), 8);
  EXPECT_EQ(png->Height(), 6);
  EXPECT_EQ(png->Pixel(0, 0), Color(255, 0, 0));
  EXPECT_EQ(png->Pixel(3, 5), Color(0, 0, 255));
  EXPECT_EQ(png->Pixel(4, 4), Color(255, 255, 255));
  EXPECT_FALSE(png->HasMask());

  auto jpeg = FolderItem(dir / "photo").OpenAsPicture();
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->Width(), 8);
  EXPECT_GT(jpeg->Pixel(5, 3).red, 200);  // white, give or take the compression

  for (const char* name : {"notes.png", "huge.png", "too-many-pixels.png", "cut.png", "missing.png"})
    EXPECT_FALSE(FolderItem(dir / name).OpenAsPicture()) << name;
  // A folder is not opened as a picture.
  EXPECT_FALSE(FolderItem(dir.Path().string()).OpenAsPicture());
}

// Capped with little room left, the budget for large work is spent (the reserve,
// not held, is still owed its room), yet a small picture file is read, as a small
// picture is made: a material or a thumbnail needs a few kilobytes.
TEST(FolderItem, ASmallPictureOpensWhenTheBudgetForLargeWorkIsSpent) {
  // Skipped where the build cannot run under a capped address space.
  if (!testing::kAddressSpaceCapsWork)
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit a capped address space";
  TempFolder dir;
  ASSERT_TRUE(FolderItem(dir / "small.png").SaveAsPicture(*Fixture()));
  std::shared_ptr<Picture> picture, thumbnail;
  std::int64_t budget = -1;
  {
    // The cap is 20 << 20 bytes, 20 MiB, and lasts until the closing brace, so both opens run
    // under it.
    testing::AddressSpaceCap cap(std::int64_t(20) << 20);
    // As the run loop does before it waits.
    MindTheReserve();
    budget = MemoryAvailable();
    picture = FolderItem(dir / "small.png").OpenAsPicture();
    thumbnail = FolderItem(dir / "small.png").OpenAsThumbnail(4);
  }
  // Called again once the cap is gone, so the reserve is minded under the process's usual limits
  // before the checks.
  MindTheReserve();
  // The whole budget for large work is used up, yet both small files still open below.
  EXPECT_EQ(budget, 0);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Pixel(3, 5), Color(0, 0, 255));
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(thumbnail->Width(), 4);
}

TEST(FolderItem, SavedPictureCarriesTheResolutionItIsGiven) {
  TempFolder dir;
  const auto picture = Fixture();
  // Every offered format at three densities; each file must record the density it was given and
  // still open at 8 pixels wide.
  for (const ExportFormat& format : OfferedExportFormats()) {
    for (int dpi : {72, 300, 2400}) {
      const std::string path = dir / (std::string(format.format) + "-" + std::to_string(dpi));
      ASSERT_TRUE(FolderItem(path).SaveAsPicture(*picture, format.format, dpi)) << format.format;
      EXPECT_EQ(testing::ReadStoredDensity(path), (testing::StoredDensity{dpi, dpi})) << format.format;
      const auto read = FolderItem(path).OpenAsPicture();
      ASSERT_TRUE(read) << format.format;
      EXPECT_EQ(read->Width(), 8);
    }
  }
}

// Makes a folder unwritable, even for the superuser (through the immutable flag),
// for as long as it lives.
class UnwritableFolder {
 public:
  // The superuser ignores permission bits, so only the immutable flag stops it; anyone else gets
  // read and search on the folder but no write.
  explicit UnwritableFolder(const std::filesystem::path& path) : path_(path) {
    if (geteuid() == 0) {
      SetImmutable(true);
    } else {
      std::filesystem::permissions(path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
  }
  // Clears the flag and restores full owner rights, so TempFolder can delete the folder and its
  // contents.
  ~UnwritableFolder() {
    if (geteuid() == 0) SetImmutable(false);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
  }
  // Returns true only when creating a probe file fails; if the probe is made, it is removed so the
  // folder's count stays as it was.
  bool Works() const {
    const auto probe = path_ / "probe";
    const int fd = open(probe.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd < 0) return true;
    close(fd);
    std::filesystem::remove(probe);
    return false;
  }

 private:
  // Reads the inode flags, then sets or clears only the immutable bit; if open or the read fails,
  // nothing changes, which Works then reports.
  void SetImmutable(bool on) {
    const int fd = open(path_.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    int flags = 0;
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    close(fd);
  }
  std::filesystem::path path_;
};

TEST(FolderItem, SaveIntoAnUnwritableFolderFailsAndKeepsTheOldFile) {
  TempFolder dir;
  std::filesystem::create_directory(dir.Path() / "locked");
  dir.WriteFile("locked/0001", "old contents");
  UnwritableFolder lock(dir.Path() / "locked");
  if (!lock.Works()) GTEST_SKIP() << "this file system lets the folder be written";
  FolderItem target(dir / "locked/0001");
  EXPECT_FALSE(target.SaveAsPicture(*Fixture()));
  EXPECT_FALSE(target.SaveAsJPEG(*Fixture()));
  EXPECT_FALSE(target.CreateBinaryFile("tesselpicturefile"));
  EXPECT_FALSE(target.CreateTextFile());
  EXPECT_EQ(dir.ReadFile("locked/0001"), "old contents");
  // One entry: whatever a save made while trying did not stay.
  EXPECT_EQ(FolderItem(dir / "locked").Count(), 1);  // no temporary file left behind
}

TEST(FolderItem, WriteThatFailsMidwayKeepsTheOldFile) {
  TempFolder dir;
  dir.WriteFile("doc.tsf", "old contents");
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  // With SIGXFSZ ignored, writing past the limit fails with an error instead of ending the
  // process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // 1000 bytes, far less than the 100000 values written below, so a write fails partway and Close
  // must report it.
  small.rlim_cur = 1000;  // bytes a file may grow to
  setrlimit(RLIMIT_FSIZE, &small);

  auto stream = FolderItem(dir / "doc.tsf").CreateBinaryFile("tesselpicturefile");
  ASSERT_TRUE(stream);
  for (int i = 0; i < 100000; ++i) stream->WriteLong(i);
  const bool closed = stream->Close();

  // The old limit and handler come back before the checks, so the rest of the test process can
  // write freely.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(closed);
  EXPECT_EQ(dir.ReadFile("doc.tsf"), "old contents");
  EXPECT_EQ(FolderItem(dir.Path().string()).Count(), 1);
}

TEST(FolderItem, BinaryFileReplacesTheTargetOnlyWhenClosed) {
  TempFolder dir;
  dir.WriteFile("lib", "old");
  FolderItem file(dir / "lib");
  {
    auto abandoned = file.CreateBinaryFile();
    ASSERT_TRUE(abandoned);
    abandoned->WritePString("tesselshapesfile");
  }  // dropped without Close: nothing changes
  EXPECT_EQ(dir.ReadFile("lib"), "old");

  auto stream = file.CreateBinaryFile();
  stream->WritePString("tesselshapesfile");
  stream->WriteShort(-1);
  // Writes stay out of the target until Close.
  EXPECT_EQ(dir.ReadFile("lib"), "old");
  ASSERT_TRUE(stream->Close());
  // 19 bytes: a length byte plus the 16 characters of the string, then the 2-byte short.
  EXPECT_EQ(dir.ReadFile("lib").size(), 19u);

  auto in = file.OpenAsBinaryFile();
  ASSERT_TRUE(in);
  EXPECT_EQ(in->ReadPString(), "tesselshapesfile");
  EXPECT_EQ(in->ReadShort(), -1);
  EXPECT_TRUE(in->EndOfFile());
  EXPECT_FALSE(in->ReadError());
  EXPECT_FALSE(FolderItem(dir / "missing").OpenAsBinaryFile());
  EXPECT_FALSE(FolderItem(dir.Path().string()).OpenAsBinaryFile());
  EXPECT_FALSE(FolderItem(dir / "no/such/folder/file").CreateBinaryFile());
}

TEST(TextStreams, LinesEndAtLfCrLfOrCr) {
  TempFolder dir;
  // Lines end in CR LF, CR alone and LF alone; an empty line follows, and "-3" has no ending but
  // is still a line.
  dir.WriteFile("poly.txt", "TesselPolygon\r\n4\r10\n20\n\n-3");
  auto in = FolderItem(dir / "poly.txt").OpenAsTextFile();
  ASSERT_TRUE(in);
  std::vector<std::string> lines;
  while (!in->EndOfFile()) lines.push_back(in->ReadLine());
  EXPECT_EQ(lines, (std::vector<std::string>{"TesselPolygon", "4", "10", "20", "", "-3"}));
  // Reading past the end gives an empty string.
  EXPECT_EQ(in->ReadLine(), "");
  EXPECT_FALSE(FolderItem(dir / "missing.txt").OpenAsTextFile());
}

TEST(TextStreams, WriteLineEndsWithLf) {
  TempFolder dir;
  auto out = FolderItem(dir / "poly.txt").CreateTextFile();
  ASSERT_TRUE(out);
  out->WriteLine("TesselPolygon");
  // Write adds no line end; the WriteLine("") that follows ends the line "4".
  out->Write("4");
  out->WriteLine("");
  ASSERT_TRUE(out->Close());
  EXPECT_EQ(dir.ReadFile("poly.txt"), "TesselPolygon\n4\n");
  EXPECT_EQ(FolderItem(dir / "poly.txt").OpenAsTextFile()->ReadAll(), "TesselPolygon\n4\n");
}

}  // namespace
}  // namespace tessel
