// Anchor for the embedded pictures.
