#pragma once
// How the program ends.
#include <functional>

namespace quillora {

// Closes every open window of the program, one after the other, then ends
// the program. A window that refuses to close is skipped.
void CloseAllAndEnd();

// What CloseAllAndEnd finally does (by default: leave the event loop). Tests
// replace it to see the program end without ending the test. Returns the
// previous handler; an empty handler restores the default.
using EndHandler = std::function<void()>;
EndHandler SetEndHandler(EndHandler handler);

}  // namespace quillora
