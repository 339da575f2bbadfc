#pragma once
// The "&Help" menu both main windows carry.
#include <functional>

class QMenuBar;

namespace quillora {

// Adds "&Help" with its entries to `bar`; "&About Software" calls `openAbout`,
// so the window that owns the bar decides who shows the box.
void AddHelpMenu(QMenuBar* bar, std::function<void()> openAbout);

}  // namespace quillora
