#pragma once

namespace szlg::fuzz {

// Holds the model to the worked examples of the format: rhymes derived from verses, lines and
// what they read as, verses and the lines they are written as. The targets agree with the
// program on everything else; these keep the two from agreeing on a rule that both got wrong.
// Stops the process at the first example that the model gets wrong.
void checkModelExamples();

}  // namespace szlg::fuzz
