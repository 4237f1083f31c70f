#pragma once

#include <QCursor>

#include <optional>

// The pointing hand shown over the link label, from the program's resources; nothing when the
// picture cannot be read, and the label then keeps the arrow.
std::optional<QCursor> loadHandCursor();
