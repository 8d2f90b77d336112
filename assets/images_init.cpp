// SPDX-License-Identifier: GPL-3.0-or-later
// Anchor for the embedded pictures.
