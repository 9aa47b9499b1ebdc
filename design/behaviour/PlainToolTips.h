#pragma once
// Tool tips carry engine and database text, so they show it as written. The style's tool tip reads its
// text as markup when it looks like markup ("engine <b>9</b>" drew bold); the one tool tip that every
// `ToolTip.text` of an engine shares is made plain here, and tips a view makes itself are PlainToolTip.

class QQmlEngine;

namespace pindrel {

/// Makes the shared tool tip of `engine` show its text as plain text. Idempotent.
void makeSharedToolTipPlain(QQmlEngine& engine);

} // namespace pindrel
