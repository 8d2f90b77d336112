// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QStringList>

namespace kivora {

// Starts decoding the named UI pictures (as ImageLists::ui() names them) on a
// thread of their own, while the start-up is busy with other things; ui()
// takes each from there the first time it is asked for.
void decodeAhead(const QStringList &names);

} // namespace kivora
