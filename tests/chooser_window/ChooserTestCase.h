#pragma once

#include "ChooserFolder.h"

#include <QObject>

#include <memory>

namespace palvina {

class PageButton;
class ChannelChooser;

namespace test {

// Base of the chooser window's test classes: every test function gets a program folder of its
// own (ChooserFolder) and a ReportRecorder, made before it runs and removed after it.
class ChooserTestCase : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<ChooserFolder> folder_;
    std::unique_ptr<ReportRecorder> reports_;

private Q_SLOTS:
    void init();
    void cleanup();
};

// Shows the chooser, waits until it is on the screen and clicks the page button; false when the
// window did not come up.
bool ShowAndOpenPage(ChannelChooser& chooser, PageButton* pageButton);

} // namespace test
} // namespace palvina
