// Application open: the material folders, the generated palettes, the first picture
// and the document window, in that order.

#include "app/app.h"
#include "app/canvas_window_services.h"
#include "document/files/files_new_documents.h"
#include "document/tessel_picture.h"
#include "materials/m_material_list.h"
#include "platform/files/application_folder.h"
#include "platform/files/folder_item.h"
#include "platform/windows/window.h"

namespace tessel {
namespace {

// The first picture and what the palettes start from.
constexpr std::int32_t kFirstPictureWidth = 640;
constexpr std::int32_t kFirstPictureHeight = 480;
constexpr std::int32_t kFirstPictureResolution = 72;
constexpr std::int32_t kUndoDepth = 16;
constexpr Color kShadesFrom = RGB(0, 0, 50);
constexpr Color kShadesTo = RGB(220, 240, 255);
constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kWhite = RGB(255, 255, 255);

// The named folder beside the application, whether or not it exists.
std::shared_ptr<FolderItem> Beside(const std::shared_ptr<FolderItem>& applicationFolder, const char* name) {
  return applicationFolder ? applicationFolder->Child(name) : nullptr;
}

// A new list of the picture files in folder; loaded into an empty list, unmarked.
std::shared_ptr<mMaterialList> PicturesOf(const std::shared_ptr<FolderItem>& folder) {
  auto list = std::make_shared<mMaterialList>();
  list->loadfolderofpictures(folder);
  return list;
}

}  // namespace

void App::Event_Open() {
  // The splash is seen, painted, before the work below goes on.
  if (auto splash = Window1()) {
    splash->Show();
    splash->DrawNow();
  }

  mainDirectory = ApplicationFolder();
  savePictureDirectory = mainDirectory;
  openPictureDirectory = mainDirectory;

  colorDirectory = Beside(mainDirectory, "Colors");
  fileColors = PicturesOf(colorDirectory);

  oneHundredSpectrumColors = Unmarked(MakeSpectrumColorList(10, 10));
  flatColors = oneHundredSpectrumColors;
  twoHundredSpectrumColors = Unmarked(MakeSpectrumColorList(16, 16));
  MakeShadeSets(kShadesFrom, kShadesTo);
  oneHundredGrays = Unmarked(MakeShadedColorList(kBlack, kWhite, 100));
  twoHundredGrays = Unmarked(MakeShadedColorList(kBlack, kWhite, 256));
  gradientColors = Unmarked(MakeGradientMaterialList(kShadesFrom, kShadesTo));

  transparencyDirectory = Beside(mainDirectory, "Gradients");
  fileTransparencies = PicturesOf(transparencyDirectory);
  flatTransparencies = std::make_shared<mMaterialList>();
  MakeFlatTransparenciesList();
  flatTransparencies->setmodified(false);
  gradientTransparencies = Unmarked(MakeGradientMaterialList(kBlack, kWhite));

  // The document window's open event reads the shape library in this folder.
  shapeDirectory = Beside(mainDirectory, "Shapes");
  shapes = std::make_shared<mMaterialList>();
  textureDirectory = Beside(mainDirectory, "Textures");
  textures = PicturesOf(textureDirectory);
  brushes = std::make_shared<mMaterialList>();
  thePictureIcons = std::make_shared<mMaterialList>();
  pictureshapes = std::make_shared<mMaterialList>();

  // A picture takes its undo depth when it is made.
  numberOfUndos = kUndoDepth;
  // Not through AppendNewPicture: the document window does not exist yet, and its
  // open event shows the last open picture itself. A first picture that cannot be
  // made has been reported, and the program starts with none open.
  if (auto first =
          Files::NewTesselPicture(kFirstPictureWidth, kFirstPictureHeight, kFirstPictureResolution, "Untitled")) {
    thePictures.push_back(first);
    currentPicture = static_cast<std::int32_t>(thePictures.size()) - 1;
  } else if (thePictures.empty()) {
    currentPicture = -1;
  }
  lastPictureOk = false;

  if (auto window = CanvasWindow()) {
    if (auto shown = window->GetWindow()) shown->Show();
  }
}

}  // namespace tessel
