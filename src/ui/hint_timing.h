// The application's tool-tip timing: 300 ms before a tip shows, 5000 ms until it hides,
// 2000 ms during which a neighbouring control's tip shows at once.
#pragma once

class QApplication;

namespace tulm {

void installHintTiming(QApplication& app);

}  // namespace tulm
