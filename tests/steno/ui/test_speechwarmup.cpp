/*
 * Checks that warmUpSpeechAfterFirstPaint asks the platform for its speech engine only after the
 * window is first painted, and only once: a counting platform records each speech() call, nothing
 * is asked while the window is hidden, and a later repaint asks nothing more.
 */
#include "support/dictationfakes.h"

#include "steno/ui/speechwarmup.h"
#include "support/testsupport.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

using namespace lekhora;

namespace {

class CountingPlatform : public test::FakeDictationPlatform {
public:
    int asked = 0;
    steno::SpeechEngine* speech() override
    {
        ++asked;
        return FakeDictationPlatform::speech();
    }
};

} // namespace

TEST(SpeechWarmUp, TheVoicesAreStartedOnceJustAfterTheFirstFrame)
{
    CountingPlatform platform;
    QWidget window;
    window.resize(300, 200);
    steno::ui::warmUpSpeechAfterFirstPaint(&window, platform, 20);
    QTest::qWait(40);
    EXPECT_EQ(platform.asked, 0);  // nothing before the window is painted

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(test::waitUntil([&platform] { return platform.asked > 0; }));
    window.repaint();
    QTest::qWait(60);
    EXPECT_EQ(platform.asked, 1);
}
