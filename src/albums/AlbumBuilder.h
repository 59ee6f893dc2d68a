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

// The album builder "我的图片集": a two-step wizard on the skinned frame (client 747 x 560) that makes
// or edits one of the user's own albums. The pictures page picks the album's pictures from the disk
// (each added picture is converted at once to a JPEG file in the album's folder; the picked view is
// that folder's content) and its title; the options page chooses how the pictures are composed as
// wallpaper: on a solid colour, a gradient or a picture background, optionally through a random
// mask, or inside a frame picture. "保存" writes the album's index entry and play list and closes;
// "取消" and the close button close without saving (pictures added or removed stay so on the disk).
//
// The caller sets isNewAlbum, albumName, albumFolder and albumIndexPath, calls loadAlbum for an
// edit, runs exec() and destroys the window.
// Sources: AlbumBuilder.cpp (frame, wizard, load and save), AlbumBuilderPictures.cpp (the pictures
// page), AlbumBuilderOptions.cpp (the options page).
// A missing skin picture makes the constructor throw PictureError (files/Errors.h).
class AlbumBuilder : public SkinnedFrame {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 747;
    static constexpr int kClientHeight = 560;

    explicit AlbumBuilder(QWidget* parent = nullptr);
    ~AlbumBuilder() override;

    // Builder fields.
    int isNewAlbum = 0;
    std::string albumName;
    std::string albumFolder;     // with the trailing separator
    std::string albumIndexPath;
    std::string framePicturePath;
    int backgroundKind = 0;

    // The picture dialog of "浏览" and "添加自定义边框" ("All (*.jpg *.bmp)", "Bitmaps (*.bmp)",
    // "JPEG Image File (*.jpg)"): the chosen file's full path, or empty text when cancelled.
    // Replaceable for tests.
    std::function<QString(QWidget* owner)> openPictureDialog;

    // The page shown: 0 the pictures page, 1 the options page.
    int currentPage() const;
    // True while added pictures are being converted (the pictures page's actions wait meanwhile).
    bool addingPictures() const;
    // The state of the options page as saveAlbum writes it.
    AlbumLook look() const;

    // Top band.
    QLabel* wizardIcon = nullptr;     // 48 x 48 at (20, 36)
    QLabel* stepLabel = nullptr;      // step, bold white 14 px, at (80, 42)
    QLabel* stepInfoLabel = nullptr;  // step explanation at (111, 62)

    QStackedWidget* wizardPages = nullptr;  // fills clientPanel (715 x 426)
    QWidget* picturesPage = nullptr;        // step one: the pictures and the title
    QWidget* optionsPage = nullptr;         // step two: background, mask and frame

    // The pictures page.
    QSplitter* picturesSplitter = nullptr;          // tree | pictures, handle 5 wide
    FolderTree* folderTree = nullptr;               // 200 wide
    GradientBar* sourceCaptionBar = nullptr;        // 24 high, with the source caption text
    ThumbnailView* sourceView = nullptr;            // source pictures, black
    GradientBar* actionBar = nullptr;               // 24 high
    QLabel* actionIcon = nullptr;                   // 16 x 16
    LinkLabel* addSelectedLink = nullptr;           // "添加选中图片" x 26, bold blue
    LinkLabel* addAllLink = nullptr;                // "添加全部图片" x 118
    LinkLabel* removeSelectedLink = nullptr;        // "删除选中图片" x 336
    LinkLabel* removeAllLink = nullptr;             // "删除全部图片" x 424
    ThumbnailView* pickedView = nullptr;            // picked pictures, white, 111 high
    QWidget* picturesBottomBar = nullptr;           // 34 high, white
    QLabel* captionIcon = nullptr;                  // 16 x 16
    QLabel* captionLabel = nullptr;                 // "图片集标题：" bold blue
    QLineEdit* captionEdit = nullptr;               // 345 wide
    PictureButton* nextButton = nullptr;            // "下一步" x 576
    PictureButton* picturesCancelButton = nullptr;  // "取消" x 648

    // The options page.
    QRadioButton* noFrameRadio = nullptr;            // "无边框设置" (-1, 17)
    QRadioButton* frameRadio = nullptr;              // "有边框设置" (0, 226)
    QButtonGroup* frameKindGroup = nullptr;
    QGroupBox* backgroundGroup = nullptr;            // background, (8, 20) 345 x 201
    QRadioButton* solidRadio = nullptr;              // "背景颜色"
    QRadioButton* gradientRadio = nullptr;           // "背景渐变色"
    QRadioButton* pictureRadio = nullptr;            // "图片背景填充"
    QButtonGroup* backgroundKindGroup = nullptr;
    QWidget* solidGroup = nullptr;
    ColorPicker* solidColorBox = nullptr;
    QWidget* gradientGroup = nullptr;
    ColorPicker* gradientStartBox = nullptr;
    QPushButton* swapColoursButton = nullptr;        // "<=>"
    ColorPicker* gradientEndBox = nullptr;
    QComboBox* gradientDirectionBox = nullptr;       // "水平", "垂直"
    QWidget* pictureGroup = nullptr;
    QLineEdit* backgroundPictureEdit = nullptr;      // read-only
    PictureButton* browseButton = nullptr;           // "浏览"
    QGroupBox* backgroundPreviewGroup = nullptr;     // "背景效果预览"
    BackgroundPreview* backgroundPreview = nullptr;  // 64 x 64 with its 62 x 62 layer
    QGroupBox* frameGroup = nullptr;                 // frame, (8, 230) 345 x 130
    ThumbnailView* framesView = nullptr;             // 239 x 71, thumbnails 64 x 64
    QToolButton* addFrameButton = nullptr;           // "添加自定义边框", hint "添加边框"
    QGroupBox* framePreviewGroup = nullptr;          // "预览边框"
    QLabel* framePreview = nullptr;                  // 64 x 64, stretched
    QTabWidget* pictureSettingsTabs = nullptr;       // (368, 24) 337 x 337, tab "  图片设置  "
    QCheckBox* maskCheckBox = nullptr;               // "图片滤镜效果，随机显示"
    QListWidget* maskList = nullptr;                 // mask names, 121 x 209, single selection
    QLabel* maskSampleLabel = nullptr;               // "样图效果"
    QWidget* maskPanel = nullptr;                    // sunken 135 x 95
    QLabel* maskPreview = nullptr;                   // 133 x 93
    QImage maskSamplePicture;                        // the hidden 135 x 94 sample picture (skin data)
    QWidget* optionsBottomBar = nullptr;
    PictureButton* backButton = nullptr;             // "上一步" x 506
    PictureButton* saveButton = nullptr;             // "保存" x 576
    PictureButton* optionsCancelButton = nullptr;    // "取消" x 648

    // Handlers. Each runs inside RunReportingErrors: an error ends it with the general error
    // report and the window goes on.
    void onPageChanged();
    void onFolderChanged();
    void onAddSelectedClicked();
    void onSourceDoubleClicked();
    void onAddAllClicked();
    void onRemoveSelectedClicked();
    void onRemoveAllClicked();
    void onCaptionClicked();
    void onNextClicked();
    void onBackClicked();
    void onSaveClicked();
    void onCancelClicked();

    void onNoFrameClicked();
    void onFrameClicked();
    void updateBackground();
    void onColourPicked();
    void onGradientDirectionChanged();
    void onSwapColoursClicked();
    void onBrowseClicked();
    void onMaskCheckClicked();
    void onMaskChosen();
    void onFrameSelected(int index);
    void onAddFrameClicked();
    void fillMaskList(const std::string& folder);

    // Routines. loadAlbum throws (ConvertError, PictureError) when the album cannot be loaded:
    // the caller then abandons the edit. saveAlbum throws when a file cannot be written.
    void loadAlbum(const std::string& indexPath, const std::string& name);
    void saveAlbum(const std::string& indexPath, const std::string& name, int isNew);
    void refreshPickedPictures(const std::string& folder);

Q_SIGNALS:
    // A run of added pictures has ended (converted, or stopped by an error).
    void picturesAdded();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's last step: the pictures page shown, the mask list and the frame view
    // filled (an error is reported and the window still opens).
    void create();
    void buildTopBand();
    void buildPicturesPage();
    // The pictures page's parts: the column right of the folder tree (returned), the bar of
    // links in it, the caption and buttons at the bottom.
    QWidget* buildPicturesColumn(QWidget* parent);
    void buildActionBar(QWidget* parent);
    void buildPicturesBottomBar();
    void buildOptionsPage();
    // The options page's parts, in the order they are made.
    void buildBackgroundGroup();
    void buildSolidChoice();
    void buildGradientChoice();
    void buildPictureChoice();
    void buildFrameGroup();
    void buildFrameHeadings();
    void buildMaskTab();
    void buildOptionsBottomBar();
    void connectOptionsPage();
    void showPage(int page);

    void addPictures(const QStringList& sources);
    void removePictures(const QStringList& files);
    void setPicturesPageBusy(bool busy);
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
