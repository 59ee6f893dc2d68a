#pragma once

#include "albums/rules/AlbumFiles.h"
#include "frames/SkinnedFrame.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolButton;

namespace palvina {

class BackgroundPreview;
class ColorPicker;
class FolderTree;
class GradientBar;
class LinkLabel;
class PictureButton;
class PictureImport;
class ThumbnailView;

// The album builder "我的图片集": a two-step wizard on the skinned frame (client 747 x 560) that
// makes or edits one of the user's own albums. Page "One" picks the album's pictures from the
// disk (each added picture is converted at once to a JPEG file in the album's folder; the picked
// view is that folder's content) and its title; page "Two" chooses how the pictures are composed
// as wallpaper: on a solid colour, a gradient or a picture background, optionally through a
// random mask, or inside a frame picture. "保存" writes the album's index entry and play list
// and closes; "取消" and the close button close without saving (pictures added or removed
// stay so on the disk).
//
// The caller sets IsNewAlbum, AlbumName, AlbumFolder and AlbumIndexPath, calls LoadAlbum for an
// edit, runs exec() and destroys the window.
// Sources: AlbumBuilder.cpp (frame, wizard, load and save), AlbumBuilderPictures.cpp (page "One"),
// AlbumBuilderOptions.cpp (page "Two").
// A missing skin picture makes the constructor throw PictureError (files/Errors.h).
class AlbumBuilder : public SkinnedFrame {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 747;
    static constexpr int kClientHeight = 560;

    explicit AlbumBuilder(QWidget* parent = nullptr);
    ~AlbumBuilder() override;

    // Builder fields.
    int IsNewAlbum = 0;
    std::string AlbumName;
    std::string AlbumFolder;     // with the trailing separator
    std::string AlbumIndexPath;
    std::string FramePicturePath;
    int BackgroundKind = 0;

    // The picture dialog of "浏览" and "添加自定义边框" ("All (*.jpg *.bmp)", "Bitmaps (*.bmp)",
    // "JPEG Image File (*.jpg)"): the chosen file's full path, or empty text when cancelled.
    // Replaceable for tests.
    std::function<QString(QWidget* owner)> OpenPictureDialog1;

    // The page shown: 0 "One", 1 "Two".
    int currentPage() const;
    // True while added pictures are being converted (page "One"'s actions wait meanwhile).
    bool addingPictures() const;
    // The state of page "Two" as SaveAlbum writes it.
    AlbumLook look() const;

    // Top band.
    QLabel* imgWizard = nullptr;   // 48 x 48 at (20, 36)
    QLabel* LblXD1 = nullptr;      // step, bold white 14 px, at (80, 42)
    QLabel* LblXDInfo = nullptr;   // step explanation at (111, 62)

    QStackedWidget* Notebook1 = nullptr;  // fills clientPanel (715 x 426)
    QWidget* pageOne = nullptr;           // objectName "One"
    QWidget* pageTwo = nullptr;           // objectName "Two"

    // Page "One".
    QSplitter* splitterOne = nullptr;     // tree | pictures, handle 5 wide
    FolderTree* RzShellTree1 = nullptr;   // 200 wide
    GradientBar* pnlSourceCaption = nullptr;  // 24 high, with the source caption text
    ThumbnailView* ImageEnMView1 = nullptr;   // source pictures, black
    GradientBar* pnlActions = nullptr;        // 24 high
    QLabel* imgActions = nullptr;             // 16 x 16
    LinkLabel* LblUrlAdd = nullptr;              // "添加选中图片" x 26, bold blue
    LinkLabel* RzURLLabel1 = nullptr;            // "添加全部图片" x 118
    LinkLabel* LblUrlEdit = nullptr;             // "删除选中图片" x 336
    LinkLabel* LblUrlDel = nullptr;              // "删除全部图片" x 424
    ThumbnailView* ImageEnMView2 = nullptr;   // picked pictures, white, 111 high
    QWidget* pnlBottomOne = nullptr;          // 34 high, white
    QLabel* imgCaption = nullptr;             // 16 x 16
    QLabel* LblCaption = nullptr;             // "图片集标题：" bold blue
    QLineEdit* EdtCaption = nullptr;          // 345 wide
    PictureButton* RzBmpButton1 = nullptr;    // "下一步" x 576
    PictureButton* RzBmpButton2 = nullptr;    // "取消" x 648

    // Page "Two".
    QRadioButton* RadioButton1 = nullptr;   // "无边框设置" (-1, 17)
    QRadioButton* RadioButton2 = nullptr;   // "有边框设置" (0, 226)
    QButtonGroup* frameKindGroup = nullptr;
    QGroupBox* GroupBox1 = nullptr;         // background, (8, 20) 345 x 201
    QRadioButton* RadioSoild = nullptr;     // "背景颜色"
    QRadioButton* RadioGradient = nullptr;  // "背景渐变色"
    QRadioButton* RadioWall = nullptr;      // "图片背景填充"
    QButtonGroup* backgroundGroup = nullptr;
    QWidget* GroudSoild = nullptr;
    ColorPicker* ColorSoild = nullptr;
    QWidget* GroupGradient = nullptr;
    ColorPicker* ColorFrom = nullptr;
    QPushButton* RzButton2 = nullptr;       // "<=>"
    ColorPicker* ColorTo = nullptr;
    QComboBox* ComGradient = nullptr;       // "水平", "垂直"
    QWidget* GroupWall = nullptr;
    QLineEdit* EdtPic = nullptr;            // read-only
    PictureButton* RzBmpButton6 = nullptr;  // "浏览"
    QGroupBox* GroupPreview = nullptr;      // "背景效果预览"
    BackgroundPreview* PnlBack = nullptr;   // 64 x 64 with the 62 x 62 layer `Background`
    QGroupBox* GroupBox2 = nullptr;         // frame, (8, 230) 345 x 130
    ThumbnailView* ImageEnMView3 = nullptr; // 239 x 71, thumbnails 64 x 64
    QToolButton* SpeedButton1 = nullptr;    // "添加自定义边框", hint "添加边框"
    QGroupBox* GroupFramePreview = nullptr; // "预览边框"
    QLabel* ImgFrame = nullptr;             // 64 x 64, stretched
    QTabWidget* tabPictureSettings = nullptr;  // (368, 24) 337 x 337, tab "  图片设置  "
    QCheckBox* CheckMask = nullptr;         // "图片滤镜效果，随机显示"
    QListWidget* CheckListBox2 = nullptr;   // mask names, 121 x 209, single selection
    QLabel* LblMaskSample = nullptr;        // "样图效果"
    QWidget* pnlMask = nullptr;             // sunken 135 x 95
    QLabel* Image_Mask = nullptr;           // 133 x 93
    QImage ImgStyle1;                       // the hidden 135 x 94 sample picture (skin data)
    QWidget* pnlBottomTwo = nullptr;
    PictureButton* RzBmpButton5 = nullptr;  // "上一步" x 506
    PictureButton* RzBmpButton3 = nullptr;  // "保存" x 576
    PictureButton* RzBmpButton4 = nullptr;  // "取消" x 648

    // Handlers. Each runs inside RunReportingErrors: an error ends it with the general error
    // report and the window goes on.
    void FormCreate();
    void Notebook1PageChanged();
    void RzShellTree1Change();
    void LblUrlAddClick();
    void ImageEnMView1DblClick();
    void RzURLLabel1Click();
    void LblUrlEditClick();
    void LblUrlDelClick();
    void EdtCaptionClick();
    void RzBmpButton1Click();
    void RzBmpButton5Click();
    void RzBmpButton3Click();
    void RzBmpButton2Click();

    void RadioButton1Click();
    void RadioButton2Click();
    void RadioGradientClick();
    void ColorSoildChange();
    void ComGradientChange();
    void RzButton2Click();
    void RzBmpButton6Click();
    void CheckMaskClick();
    void ListBox1Click();
    void ImageEnMView3ImageSelect(int index);
    void SpeedButton1Click();
    void FillMaskList(const std::string& folder);

    // Routines. LoadAlbum throws (ConvertError, PictureError) when the album cannot be loaded:
    // the caller then abandons the edit. SaveAlbum throws when a file cannot be written.
    void LoadAlbum(const std::string& albumIndexPath, const std::string& albumName);
    void SaveAlbum(const std::string& albumIndexPath, const std::string& albumName, int isNewAlbum);
    void RefreshPickedPictures(const std::string& folder);

Q_SIGNALS:
    // A run of added pictures has ended (converted, or stopped by an error).
    void picturesAdded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTopBand();
    void buildPageOne();
    void buildPageTwo();
    void showPage(int page);

    void addPictures(const QStringList& sources);
    void removePictures(const QStringList& files);
    void setPageOneBusy(bool busy);
    // The end of a run of added pictures: refresh (or report the failure), picturesAdded().
    void finishAdding(const QString& errorText);
    // Cancels a run after the picture being converted and waits for its worker.
    void stopAdding();

    void fillFrameView();
    void loadFramePreview(const QString& path);
    // Runs the radio button's handler, as a click would, only when the state changes.
    void chooseRadio(QRadioButton* button);

    std::unique_ptr<PictureImport> import_;
    // The background picture last loaded for the preview: a path that no longer names a file
    // leaves it shown.
    QImage backgroundPicture_;
};

} // namespace palvina
