#pragma once

namespace szlg::bench {

// One offscreen application for all window benchmarks, made on first use. It is never
// destroyed: Qt's own globals may be gone by the time static objects are. Its settings are
// private and in memory (privateQtVariables()).
void ensureApplication();

}  // namespace szlg::bench
