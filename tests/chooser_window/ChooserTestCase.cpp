/*
 * init gives each test slot a fresh program folder and report recorder, and cleanup releases the
 * two in reverse order. ShowAndOpenPage shows the chooser and clicks a page button only after the
 * window is exposed.
 */
#include "ChooserTestCase.h"
#include "chooser/PageButton.h"
#include "chooser/ChannelChooser.h"

#include <QTest>

namespace palvina::test {

void ChooserTestCase::init()
{
    folder_ = std::make_unique<ChooserFolder>();
    reports_ = std::make_unique<ReportRecorder>();
}

void ChooserTestCase::cleanup()
{
    reports_.reset();
    folder_.reset();
}

bool ShowAndOpenPage(ChannelChooser& chooser, PageButton* pageButton)
{
    chooser.show();
    // If the window is never exposed, the helper returns false without clicking, and callers wrap
    // the call in QVERIFY.
    if (!QTest::qWaitForWindowExposed(&chooser)) {
        return false;
    }
    QTest::mouseClick(pageButton, Qt::LeftButton);
    return true;
}

} // namespace palvina::test

#include "moc_ChooserTestCase.cpp"
