/*
 * Tests InputGuards as an application-wide event filter. Paste keys are held back from text boxes
 * unless the clipboard reader reports contents with a format, and other keys pass. The mouse wheel
 * over a combo box, spin box or slider without focus scrolls the page rather than the control.
 * GuardedApplication installs fresh guards per test, with a clipboard reader driven by its state
 * field, and sendWheel delivers a synthetic wheel event to the centre of a widget.
 */
#include "host/ui/inputguards.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace lekhora;

namespace {

// Guards of their own for each test, reading a clipboard the test controls. When no program owns
// the clipboard, X11 gives contents without any format (the state in which the stock boxes
// crash); other systems may give none at all.
class GuardedApplication {
public:
    enum class Clipboard { Owned, NoFormats, Null };

    // The reader answers from state: contents when Owned, an empty QMimeData when NoFormats, and
    // nullptr when Null.
    GuardedApplication()
    {
        guards_.setClipboardReader([this](QClipboard::Mode) -> const QMimeData* {
            switch (state) {
            case Clipboard::Owned:
                return &contents;
            case Clipboard::NoFormats:
                return &unowned;
            case Clipboard::Null:
                break;
            }
            return nullptr;
        });
        qApp->installEventFilter(&guards_);
    }
    // Removes the filter before guards_ is destroyed, so no later event reaches the guards once
    // this object is gone.
    ~GuardedApplication() { qApp->removeEventFilter(&guards_); }

    Clipboard state = Clipboard::NoFormats;
    QMimeData contents;
    QMimeData unowned;

private:
    host::InputGuards guards_;
};

void sendWheel(QWidget* target, int steps)
{
    const QPointF local(target->width() / 2.0, target->height() / 2.0);
    // angleDelta is -120 per step, one standard notch. One step down moves a page's scroll bar
    // forward, and steps = -1 gives +120, which raises a spin box by one.
    QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, -120 * steps), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

} // namespace

TEST(InputGuards, PasteKeysReachAnEditableBoxOnlyWhenTheClipboardHasContents)
{
    GuardedApplication app;
    app.contents.setText(QStringLiteral("pasted"));
    // The system clipboard also holds the text, so if a guard let a paste through in the empty
    // states, the box would show "pasted" and the check would fail.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));

    QPlainTextEdit plain;
    QTextEdit rich;
    for (QWidget* box : {static_cast<QWidget*>(&plain), static_cast<QWidget*>(&rich)}) {
        const auto text = [box] {
            if (auto* p = qobject_cast<QPlainTextEdit*>(box))
                return p->toPlainText();
            return qobject_cast<QTextEdit*>(box)->toPlainText();
        };
        for (const auto empty : {GuardedApplication::Clipboard::NoFormats, GuardedApplication::Clipboard::Null}) {
            app.state = empty;
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            // Both Ctrl+V and Shift+Insert are tried, each with a clipboard that has no formats
            // and with no clipboard at all.
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            EXPECT_EQ(text(), QString()) << box->metaObject()->className();
        }
        app.state = GuardedApplication::Clipboard::Owned;
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(text(), QStringLiteral("pasted")) << box->metaObject()->className();
    }
}

TEST(InputGuards, OtherKeysStillReachTheBox)
{
    GuardedApplication app;
    QPlainTextEdit box;
    QTest::keyClicks(&box, QStringLiteral("abc"));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abc"));
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);   // select all still works
    QTest::keyClick(&box, Qt::Key_Backspace);
    EXPECT_EQ(box.toPlainText(), QString());
}

TEST(InputGuards, TheWheelOverAnUnfocusedControlScrollsThePageInstead)
{
    GuardedApplication app;
    QScrollArea page;
    page.resize(300, 200);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    auto* combo = new QComboBox(content);
    combo->addItems({"one", "two", "three"});
    auto* spin = new QSpinBox(content);
    spin->setRange(0, 100);
    spin->setValue(50);
    auto* slider = new QSlider(Qt::Horizontal, content);
    slider->setRange(0, 100);
    slider->setValue(50);
    auto* other = new QLineEdit(content);
    column->addWidget(combo);
    column->addWidget(spin);
    column->addWidget(slider);
    column->addWidget(other);
    // The 2000-pixel spacing makes the content far taller than the 200-pixel page, so the page has
    // room to scroll.
    column->addSpacing(2000);
    page.setWidget(content);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QApplication::setActiveWindow(&page);
    // Focus goes to the line edit, so none of the three controls has it.
    other->setFocus();

    EXPECT_EQ(combo->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(spin->focusPolicy(), Qt::StrongFocus);

    int scrolled = page.verticalScrollBar()->value();
    for (QWidget* target : {static_cast<QWidget*>(combo), static_cast<QWidget*>(spin), static_cast<QWidget*>(slider)}) {
        sendWheel(target, 1);
        EXPECT_GT(page.verticalScrollBar()->value(), scrolled) << target->metaObject()->className();
        // scrolled moves on after each control, so every wheel must scroll the page further.
        scrolled = page.verticalScrollBar()->value();
    }
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(spin->value(), 50);
    EXPECT_EQ(slider->value(), 50);

    // With the keyboard focus the wheel changes the control, as the student asked for.
    spin->setFocus();
    ASSERT_TRUE(spin->hasFocus());
    sendWheel(spin, -1);
    EXPECT_EQ(spin->value(), 51);
    EXPECT_EQ(page.verticalScrollBar()->value(), scrolled);
}
