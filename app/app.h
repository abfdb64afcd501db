#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_window_accessors.h"
#include "document/application_values.h"
#include "platform/pictures/color.h"
#include "platform/runtime/application.h"

namespace tessel {

struct ChangesKept;
class CanvasWindowServices;
class FolderItem;
class mMaterialList;
class NewPictureWindowServices;
class TesselPicture;

// The application object: the state the whole program shares while it runs (the
// open pictures and which is current, every material list a palette strip shows,
// the material folders, the folders the Open and Save As dialogs start in, the undo
// depth, the new-picture values and the page setup) and the one way pictures enter
// and leave the open pictures.
//
// Exactly one lives at a time; it makes itself the one that App() returns and that
// the documents read (SetApplicationValues) for as long as it lives. Its
// undo depth, dialog folders and application folder are those of ApplicationValues.
// Until the open event every list is empty (nil) and no picture is open.
class App : public Application, public ApplicationValues {
 public:
  // Takes on the Qt application that exists, or makes one from the command line.
  App(int argc, char** argv);
  ~App() override;

  // How the windows above are reached; start-up fills these in.
  AppWindowAccessors windows;

  // Material lists and folders.
  std::shared_ptr<mMaterialList> fileColors;
  std::shared_ptr<FolderItem> colorDirectory;
  std::shared_ptr<FolderItem> shapeDirectory;
  std::shared_ptr<FolderItem> textureDirectory;
  std::shared_ptr<FolderItem> transparencyDirectory;
  std::shared_ptr<mMaterialList> fileTransparencies;
  // Stored selections (mBrush items).
  std::shared_ptr<mMaterialList> brushes;
  std::shared_ptr<mMaterialList> textures;
  // The vector shapes of the open shape library.
  std::shared_ptr<mMaterialList> shapes;
  // The flat colour sets; flatColors is the one the colour strip shows while the
  // colour source is "flat" (at start the very list oneHundredSpectrumColors).
  std::shared_ptr<mMaterialList> oneHundredSpectrumColors;
  std::shared_ptr<mMaterialList> gradientColors;
  std::shared_ptr<mMaterialList> flatTransparencies;
  std::shared_ptr<mMaterialList> gradientTransparencies;
  std::shared_ptr<mMaterialList> twoHundredSpectrumColors;
  std::shared_ptr<mMaterialList> flatColors;
  std::shared_ptr<mMaterialList> twoHundredShades;
  std::shared_ptr<mMaterialList> oneHundredGrays;
  std::shared_ptr<mMaterialList> twoHundredGrays;
  std::shared_ptr<mMaterialList> oneHundredShades;

  // The open pictures in the order they were added, and the index of the current
  // one (-1 while none is open). While a mask layer is being recorded, the document
  // window keeps its drawing picture last here, never current.
  std::vector<std::shared_ptr<TesselPicture>> thePictures;
  std::int32_t currentPicture = -1;

  // What the new-picture dialog proposes, and after OK the picture to make; the
  // document window sets them to each picture it shows.
  std::int32_t lastPictureWidth = 0;
  std::int32_t lastPictureHeight = 0;
  std::int32_t lastPictureResolution = 0;
  // True when the new-picture dialog was closed with OK.
  bool lastPictureOk = false;
  // The page setup in the platform's setup-text form; empty until Page Setup is
  // confirmed.
  std::string currentPrinterSetup;

  std::shared_ptr<mMaterialList> fiftyShades;
  std::shared_ptr<mMaterialList> twentyfiveShades;
  // The shape library file that shapes was last read from or written to; empty when
  // no library is open.
  std::shared_ptr<FolderItem> shapeLibraryPath;
  // Thumbnails of the open pictures, item i for picture i; changed only through the
  // picture strip.
  std::shared_ptr<mMaterialList> thePictureIcons;
  // The shape strip's "bitmap" source: made empty at open, filled by nothing yet.
  std::shared_ptr<mMaterialList> pictureshapes;

  // Application open (app_open.cpp): reads the material folders, builds the
  // generated palettes, makes the first picture and shows the document window.
  void Event_Open() override;

  // Generated palettes (generated_palettes.cpp). Each list is new and marked
  // modified by its appends.
  //
  // steps + 1 greys from black to white, then rows x steps colours: per row one
  // hue, rising in value and then falling in saturation.
  static std::shared_ptr<mMaterialList> MakeSpectrumColorList(std::int32_t rows, std::int32_t steps);
  // The 98 gradient variants (mGradient items, each its own object) from c1 to c2.
  static std::shared_ptr<mMaterialList> MakeGradientMaterialList(Color c1, Color c2);
  // Appends the 100 flat transparency greys, 0 to 252, to flatTransparencies.
  void MakeFlatTransparenciesList();
  // n colours from c1 towards c2 (empty for n below 1; one cell is c1).
  static std::shared_ptr<mMaterialList> MakeShadedColorList(Color c1, Color c2, std::int32_t n);
  // A generated list as it is kept: the list itself, not modified, since nothing
  // asks to save one.
  static std::shared_ptr<mMaterialList> Unmarked(std::shared_ptr<mMaterialList> list);
  // Makes every list of kShadeSets anew, from c1 to c2, unmarked.
  void MakeShadeSets(Color c1, Color c2);

  // Open pictures.
  //
  // The one way in for a new open picture: appends p, makes it current, takes the
  // folder of p's file as the Open dialog's folder, and has the document window
  // show it and add its thumbnail. Refused with a beep while a mask layer is being
  // recorded; an empty p is ignored. Refused for want of memory part way, p leaves
  // again with its thumbnail, and the picture before is current and shown.
  void AppendNewPicture(const std::shared_ptr<TesselPicture>& p);
  // File > New: asks the new-picture dialog for size and resolution and adds an
  // empty picture "Untitled" of them when it is confirmed.
  void CreateNewPicture();
  // Called by the open new-picture dialog's OK: takes its confirmed values.
  void GetNewPictureValues();
  void SetLastPictureOk(bool b);
  // Removes the current picture and its thumbnail without asking; the picture behind
  // it, or the new last one, becomes current, or none. Nothing when none is open;
  // refused with a beep while a mask layer is being recorded.
  void CloseCurrentPicture();

  // The current picture, or empty while none is open.
  std::shared_ptr<TesselPicture> CurrentPicture() const;

  // Documents and quitting (app_document_commands.cpp, app_quit.cpp).
  //
  // A file handed over by the system joins the open pictures as it reads (an image
  // "Untitled", a document under its stored name), without a path. Refused with a
  // beep while a mask layer is being recorded.
  void Event_OpenDocument(const std::shared_ptr<FolderItem>& item);
  // Asks about modified pictures and material lists; true cancels quitting.
  bool Event_CancelClose() override;
  // Offers to export the current picture before the program ends; always false.
  bool Event_UnhandledException();
  // A command refused for want of memory: the user is told, as of a picture that
  // cannot be made.
  void Event_WantOfMemory() override;
  void Event_EarlierRunEndedShortOfMemory(const EarlierEnds& ends) override;
  // As the program ends for want of memory (app_changes_kept.cpp): writes each open
  // picture with changes into folder as a document file of its own, named after the
  // picture and stamp, over no file there (without a folder only counts them); shows
  // nothing. Registered for the end while the object lives.
  void KeepChangedPictures(const FolderItem* folder, std::string_view stamp, ChangesKept& kept);
  bool _FileNew_Action();
  bool _FileOpen_Action();
  bool _FileClose_Action();
  bool _FileSave_Action();
  bool _FileSaveAs_Action();
  bool _FileExport_Action();

  // Page setup and printing (app_printing.cpp).
  bool _FilePageSetup_Action();
  bool _FilePrint_Action();

  // Material folders (app_material_folder_commands.cpp): colours, textures and
  // transparencies, seven commands each.
  bool _FileColorsOpenFolder_Action();
  bool _FileColorsAppendFolder_Action();
  bool _FileColorsAppendPicture_Action();
  bool _FileColorsStorePicture_Action();
  bool _FileColorsSaveToFolder_Action();
  bool _FileColorsRemoveCurrent_Action();
  bool _FileColorsRemoveAll_Action();
  bool _TextureOpenFolder_Action();
  bool _TextureAppendFolder_Action();
  bool _TextureAppendPicture_Action();
  bool _TextureStorePicture_Action();
  bool _TextureSaveToFolder_Action();
  bool _TextureRemoveCurrent_Action();
  bool _TextureRemoveAll_Action();
  bool _FileTransparenciesOpenFolder_Action();
  bool _FileTransparenciesAppendFolder_Action();
  bool _FileTransparenciesAppendPicture_Action();
  bool _FileTransparenciesStorePicture_Action();
  bool _FileTransparenciesSaveToFolder_Action();
  bool _FileTransparenciesRemoveCurrent_Action();
  bool _FileTransparenciesRemoveAll_Action();

  // The shape library (app_shape_library_commands.cpp).
  bool _ShapeOpenLibrary_Action();
  bool _ShapeAppendLibrary_Action();
  bool _ShapeSaveLibrary_Action();
  bool _ShapeSaveAsLibrary_Action();
  bool _ShapeCloseLibrary_Action();

  // Clipboard and edit commands (app_clipboard_commands.cpp, app_edit_commands.cpp).
  bool _EditCopy_Action();
  bool _PasteAsPicture_Action();
  bool _PasteAsSelection_Action();
  bool _PasteAsColor_Action();
  bool _PasteAsTexture_Action();
  bool _PasteAsTransparency_Action();
  bool _EditErase_Action();
  bool _FileAbout_Action();
  bool _EditPoints_Action();
  bool _EditChangeSize_Action();

  // Enables the items of the application's commands that apply now
  // (app_menu_enabling.cpp).
  void Event_EnableMenuItems() override;

  // The windows, through their accessors; empty when there is no accessor.
  std::shared_ptr<Window> Window1() const;
  std::shared_ptr<CanvasWindowServices> CanvasWindow() const;
  std::shared_ptr<NewPictureWindowServices> NewPictureWindow() const;
  std::shared_ptr<Window> AboutWd() const;
  std::shared_ptr<Window> Indicator() const;
  std::shared_ptr<Window> ChangeSizeWd() const;

 private:
  // The enable-menu event's own pass over the application's items.
  void EnableApplicationItems();
  // True while the document window records a mask layer.
  bool DrawingToLayer() const;
  // Before a command reads the picture to store or hand it out: a curve figure
  // under way is dropped, so its preview never leaves the window.
  void DiscardUnfinishedFigure() const;
};

// The shade sets between two colours that Flat Colors > Shades offers (Micro, Mini,
// Small, Big), smallest first: the list and how many colours it holds.
struct ShadeSet {
  std::shared_ptr<mMaterialList> App::*list;
  std::int32_t colours;
};
inline constexpr std::array<ShadeSet, 4> kShadeSets{{
    {&App::twentyfiveShades, 25},
    {&App::fiftyShades, 50},
    {&App::oneHundredShades, 100},
    {&App::twoHundredShades, 256},
}};

// The application object, or empty while none exists.
class App* App();

}  // namespace tessel
