// Anchor of the shared platform library; the layers are linked in whole.
