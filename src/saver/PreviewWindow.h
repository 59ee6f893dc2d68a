#pragma once

#include <QWidget>

#include <random>
#include <string>
#include <vector>

class QTimer;

namespace palvina {

class TransitionView;

// The preview inside the screen saver settings' monitor picture: the current channel's pictures
// in list order, each stretched over the whole window, changing continuously (a new picture
// between about 100 and 400 ms after each transition ends). It has no exit rules: it lives as
// long as its host window.
class PreviewWindow : public QWidget {
    Q_OBJECT

public:
    // The panel colour, seen until the first picture shows and where a picture cannot be read.
    static constexpr QRgb kPanelColour = qRgb(59, 110, 165);

    // Reads the play list of the channel in `playFolder`; the view stays hidden until shown.
    explicit PreviewWindow(const std::string& playFolder, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    QWidget* screenPanel = nullptr;  // in the panel colour, behind the view
    TransitionView* slideView = nullptr;
    QTimer* slideTimer = nullptr;  // 100 ms: the next picture
    QTimer* watchTimer = nullptr;  // 300 ms: watches the transition

    void loadPreviewList(const std::string& file);
    void startPreview();
    void showPreviewSlide(const std::string& path);
    void hidePreviewSlide();

    const std::vector<std::string>& pictures() const { return pictures_; }
    int pictureCount() const { return pictureCount_; }
    int currentIndex() const { return currentIndex_; }

Q_SIGNALS:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onSlideTimer();
    void onWatchTimer();

    std::vector<std::string> pictures_;
    int currentIndex_ = 0;
    int pictureCount_ = 0;

    std::string playFolder_;
    bool shown_ = false;
    std::mt19937 generator_;
};

} // namespace palvina
