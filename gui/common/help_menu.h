#pragma once
// The "&Help" menu both main windows carry.
class QMenuBar;
class QWidget;

namespace quillora {

// Adds "&Help" with its entries to `bar`; the about box opens modal over `owner`.
void AddHelpMenu(QMenuBar* bar, QWidget* owner);

}  // namespace quillora
