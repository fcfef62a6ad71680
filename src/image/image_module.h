// The image tier's module: the value dialog TForm4, the Print Image window TForm5, and the image viewer on the
// engine once it exists.
#pragma once

namespace tulm {

class Program;

void installImage(Program& program);

}  // namespace tulm
