#pragma once

#include <QString>

#include <optional>

// Some save faults need a process that the test cannot be itself: one without root's rights,
// or one with a small disk of its own. The test binary then starts itself again for the one
// running test; main() confines the new process before Qt starts, and the test, finding the
// folder handed over, does its window part there.
enum class Confinement {
    Nobody,     // uid and gid 65534, no supplementary groups
    SmallDisk,  // a mount namespace of its own with a 64 KiB tmpfs over the folder
};

struct ChildOutcome {
    bool passed = false;
    bool skipped = false;
    QString output;

    // The output without the test framework's own lines: what the test said.
    QString said() const;
};

// In the parent: runs the current test again in a confined child, with the folder handed over.
ChildOutcome runCurrentTestConfined(Confinement confinement, const QString& folder);

// In a confined child: the folder from the parent. Nothing in any other process.
std::optional<QString> folderFromParent();

// Called by main() before the QApplication exists, while the process has one thread.
void takeOnConfinement();

// Why this child could not be confined as asked; empty when it was, or when none was asked.
const QString& confinementFailure();
