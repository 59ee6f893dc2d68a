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

    // FormCreate.
    explicit PreviewWindow(const std::string& playFolder, QWidget* parent = nullptr);
    ~PreviewWindow() override;

    QWidget* PnlTV = nullptr;
    TransitionView* Image_Show = nullptr;
    QTimer* Timer1 = nullptr;      // 100 ms: the next picture
    QTimer* TimerCheck = nullptr;  // 300 ms: watches the transition

    void LoadPreviewList(const std::string& file);
    void StartPreview();
    void ShowPreviewSlide(const std::string& path);
    void HidePreviewSlide();

    const std::vector<std::string>& pictures() const { return Pictures; }
    int pictureCount() const { return PictureCount; }
    int currentIndex() const { return CurrentIndex; }

Q_SIGNALS:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Timer1Timer();
    void TimerCheckTimer();

    std::vector<std::string> Pictures;
    int CurrentIndex = 0;
    int PictureCount = 0;

    std::string playFolder_;
    bool shown_ = false;
    std::mt19937 generator_;
};

} // namespace palvina
