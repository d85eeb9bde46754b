#pragma once

// Application-wide guards for two faults of the stock widgets, installed once on the application
// object so that every box and control of every screen and dialog is covered, including those
// made by the toolkit itself (file and input dialogs) and by screens written later:
//
// - Paste with nothing on the clipboard. The stock multi-line text boxes (plain and rich) of this
//   toolkit version read the first of the clipboard's formats without checking that there is one;
//   when no program owns the clipboard (just after start under X11, or after the owner has quit)
//   the contents have no formats at all (or are null) and the program dies. Paste keys (Ctrl+V,
//   Shift+Insert) and the middle-button paste of the selection reach such a box only when there
//   is something to paste. Code that calls a box's paste() itself must check
//   `clipboardCanPaste` first.
//
// - The mouse wheel over a drop-down, a number box or a slider that does not have the keyboard
//   focus scrolls the page around it instead of changing the control's value; with the focus
//   (after a click or Tab) the wheel changes the value as usual. Such controls no longer take the
//   focus from the wheel.

#include <QClipboard>
#include <QObject>

#include <functional>

class QApplication;
class QMimeData;
class QWheelEvent;
class QWidget;

namespace lekhora::host {

class InputGuards : public QObject {
    Q_OBJECT
public:
    // How the clipboard is read; tests give a fake one.
    using ClipboardReader = std::function<const QMimeData*(QClipboard::Mode mode)>;

    explicit InputGuards(QObject* parent = nullptr);

    void setClipboardReader(ClipboardReader reader) { clipboard_ = std::move(reader); }

    // The control whose value the wheel would change over `widget` (the widget itself or one of
    // its ancestors: a drop-down, a number box or a slider other than a scroll bar), or null.
    static QWidget* wheelControl(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool nothingToPaste(QClipboard::Mode mode) const;
    bool redirectWheel(QWidget* control, QWheelEvent* event);

    ClipboardReader clipboard_;
};

// Installs one InputGuards on the application (owned by it) and returns it.
InputGuards* installInputGuards(QApplication& application);

// True when the clipboard holds something a text box can be given: contents with at least one
// format.
bool clipboardCanPaste(QClipboard::Mode mode = QClipboard::Clipboard);

} // namespace lekhora::host
