// The clipboard keys in a web page.
#pragma once

#include <QObject>

// An event filter of the application's. The browser's copy that follows a copy key takes whatever
// Qt's own clipboard holds, and that keeps the last text copied or pasted in the page: a copy
// key where there is nothing to copy would put it back over what the user has copied elsewhere
// since. So Qt's clipboard is emptied as a copy or cut key reaches the focused control: a control
// that copies fills it again, and where there is nothing to copy the browser's clipboard stays as
// it was, as on a desktop. The browser's clipboard comes in only with the browser's paste event,
// which Qt lets Ctrl+V raise: the other paste keys (Shift+Insert) are held back from the control
// and left to the browser, so that they paste what it holds, not the page's last copy.
class TPageClipboardKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
