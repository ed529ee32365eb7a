#pragma once

// Catalogue shapes 1 to 158 (126 excepted: it is built by the shape object from several
// outlines). Call once at start-up, before the first shape is built from its number.
void RegisterShapeCatalogue1();
